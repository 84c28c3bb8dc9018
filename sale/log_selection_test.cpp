#include "reports/log_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/control_record.h"
#include "core/index_entry.h"
#include "core/module_switch.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/settings_records.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "reports/engine/report_engine_state.h"
#include "reports/log_selection_record.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/selection_totals.h"
#include "reports/voucher_chooser.h"
#include "sale/voucher_commit.h"
#include "tests/support/added_violations.h"
#include "tests/support/commit_till.h"
#include "tests/support/progress_watcher.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_choice.h"

namespace reports {
namespace {

using core::LogRecord;
using platform::Currency;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using testing_support::watchProgress;
using testing_support::writeBytes;
using K = DayTotalKind;
using namespace platform::literals;

constexpr double kToday = 45000;  // the fixture clock's day

// A report definition's selection key: number, an empty limit mask, the record-kind flags.
std::string reportKey(const char* number, const char* kindFlags) {
    return std::string(number) + "00000000" + kindFlags;
}

LogRecord entry(char type, double time, const std::string& till = "01") {
    LogRecord r;
    r.recordType = std::string(1, type);
    r.eventTime = time;
    r.storeId = "01";
    r.tillId = till;
    r.userCode = "ABC";
    return r;
}

// The one line of a cash voucher of 10.00, and its closing record.
LogRecord saleLine(double time, const std::string& till = "01") {
    LogRecord r = entry('M', time, till);
    r.voucherNumber = "000001";
    r.lineNumber = "001";
    r.itemCode = "A1";
    r.attribute = 24;
    r.amount2 = Currency::fromUnits(10);
    r.amount3 = Currency::fromUnits(1);
    r.accountEventKind = 1;
    return r;
}

LogRecord closing(char type, double time, int16_t kind, const std::string& till = "01") {
    LogRecord r = entry(type, time, till);
    r.voucherNumber = "000001";
    r.lineNumber = type == 'A' ? "002" : "001";
    r.attribute = kind;
    r.amount2 = Currency::fromUnits(10);
    r.amount4 = Currency::fromUnits(10);
    return r;
}

products::ProductRecord product(const std::string& code, int32_t supplier = 0, int32_t group = 0,
                                int32_t productClass = 0) {
    products::ProductRecord p;
    p.code = code;
    p.supplierKeyRecord = supplier;
    p.groupKeyRecord = group;
    p.classKeyRecord = productClass;
    return p;
}

// The product the sale lines sell, at their VAT.
products::ProductRecord soldItem() {
    products::ProductRecord p = product("A1");
    p.vatPercent = 24;
    return p;
}

class SelectionPass : public testing::Test {
  protected:
    SelectionPass() {
        t->storeRecord.storeId = "01";
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
    }

    void writeJournal(const std::vector<LogRecord>& records, const std::string& torn = "") {
        std::string bytes;
        for (const auto& r : records) bytes += bytesOf(r);
        writeBytes(t.folder->file("DALMO.004"), bytes + torn);
    }
    // Items in DALMO.002 in this order, the index sorted by code.
    void writeItems(const std::vector<products::ProductRecord>& items) {
        std::string records;
        std::vector<core::IndexEntryRecord> index;
        for (std::size_t i = 0; i < items.size(); ++i) {
            records += bytesOf(items[i]);
            core::IndexEntryRecord e;
            e.key = items[i].code.view();
            e.recordNumber = static_cast<int32_t>(i + 1);
            index.push_back(e);
        }
        std::sort(index.begin(), index.end(), [](auto& a, auto& b) { return a.key < b.key; });
        std::string indexBytes;
        for (const auto& e : index) indexBytes += bytesOf(e);
        writeBytes(t.folder->file("DALMO.002"), records);
        writeBytes(t.folder->file("DALMO.001"), indexBytes);
    }
    void openDataSet() { core::manageDataFiles(*t, 0); }
    // A journal of `count` sale lines a minute and a half apart from `firstTime` on.
    void writeSaleLines(int count, double firstTime) {
        std::vector<LogRecord> lines;
        for (int i = 0; i < count; ++i) lines.push_back(saleLine(firstTime + i * 0.001));
        writeJournal(lines);
        openDataSet();
    }

    ReportWindow& window() { return t.app.form<ReportWindow>(*t); }
    void setPeriod(double from, double to) {
        window().setChosenDay(0, from);
        window().setChosenDay(1, to);
    }
    LogSelectionOutcome report(const std::string& key, int32_t start = kReportPeriod,
                               int16_t detailMode = 0) {
        t->reports.reportSelectionKey = key;
        t->reportEngine.reportInfo[3] = key.substr(0, 3);
        lastDetailMode = detailMode;
        return buildLogSelection(*t, SelectionSetting::report, start, lastDetailMode);
    }
    std::vector<int32_t> selected(const std::string& name = "DALMOTAP.TMP") {
        std::vector<int32_t> numbers;
        for (const auto& r : recordsOf<LogSelectionRecord>(readBytes(t.folder->file(name))))
            numbers.push_back(r.logRecord);
        return numbers;
    }
    bool exists(const std::string& name) { return platform::fileExists(t.folder->file(name)); }
    const DayTotalRow& row(K kind) { return t->reportEngine.dayTotals[kind]; }
    TestTill t;
    std::vector<int16_t> jobs;
    int16_t lastDetailMode = 0;
};

constexpr Currency kOne = Currency::fromUnits(1);

TEST_F(SelectionPass, ReportSelectsItsKindsOfThePeriodAndCountsEveryKind) {
    LogRecord commission = saleLine(44999.41);
    commission.documentText = "-";
    LogRecord torn = saleLine(44999.5);
    writeJournal({entry('3', 44998.4), saleLine(44999.40), commission, entry('T', 44999.42),
                  closing('A', 44999.43, 1), entry('B', 44999.44), entry('Q', 44999.45),
                  entry('H', 44999.46), saleLine(kToday + 0.4)},
                 bytesOf(torn).substr(0, 60));
    openDataSet();
    writeBytes(t.folder->file("DALMOtuo.tmp"), "old");
    writeBytes(t.folder->file("DALMOtuo.key"), "old");
    setPeriod(44999, 44999);
    struct Case {
        std::string key;
        std::vector<int32_t> selection;
    };
    for (const Case& c :
         {Case{reportKey("001", "00000100"), {2}}, Case{reportKey("006", "00000100"), {2, 3}},
          Case{reportKey("121", "00000100"), {2, 6}},
          Case{reportKey("032", "00100100"), {2, 3, 5, 7}},
          Case{reportKey("050", "00111111"), {2, 5, 8}}}) {
        EXPECT_TRUE(report(c.key).completed);
        EXPECT_EQ(selected(), c.selection) << c.key;
        EXPECT_EQ(row(K::stockSold).count, kOne) << c.key;
        EXPECT_EQ(row(K::otherCards).count, kOne) << c.key;
        EXPECT_EQ(row(K::saleVouchers).count, kOne) << c.key;
        EXPECT_EQ(row(K::goodsReceived).count, kOne) << c.key;
        EXPECT_EQ(row(K::tillEvents).count, Currency()) << c.key;
    }
    EXPECT_FALSE(exists("DALMOtuo.tmp"));
    EXPECT_FALSE(exists("DALMOtuo.key"));

    // A period after the last record reads nothing: an empty selection and no totals.
    setPeriod(kToday + 5, kToday + 6);
    EXPECT_TRUE(report(reportKey("001", "00000100")).completed);
    EXPECT_TRUE(exists("DALMOTAP.TMP"));
    EXPECT_THAT(selected(), IsEmpty());
    EXPECT_EQ(row(K::stockSold).count, Currency());
    EXPECT_EQ(row(K::saleVouchers).count, Currency());
}

TEST_F(SelectionPass, ChosenVoucherRangeIsCutToTheJournal) {
    writeJournal({saleLine(44999.1), saleLine(44999.2), saleLine(44999.3)});
    openDataSet();
    setPeriod(44999, 44999);
    for (const auto& [row, expected] : std::vector<std::pair<std::string, std::vector<int32_t>>>{
             {" M000012          00000002 00000099", {2, 3}},
             {" M000012          00000000 00000001", {1}}}) {
        testing_support::chooseVoucher(t, row);
        report(reportKey("058", "00000100"), kChosenVoucher);
        EXPECT_EQ(selected(), expected) << row;
    }
}

TEST_F(SelectionPass, AFailedLimitDropsTheRecordWhateverLaterTestsSay) {
    LogRecord ours = saleLine(44999.1);
    ours.keyRecordNumber = 42;
    LogRecord otherSeller = ours;
    otherSeller.userCode = "XYZ";
    LogRecord otherCustomer = ours;
    otherCustomer.keyRecordNumber = 7;
    writeJournal({ours, otherSeller, otherCustomer});
    openDataSet();
    setPeriod(44999, 44999);
    window().pvc[0].setValue(1);
    window().pvc[1].setValue(1);
    const std::string seller = "M" + std::string(10, '\x01') + "ABC";
    t->reportEngine.limitSelection = {seller, "A000042"};
    report(reportKey("001", "00000100"));
    EXPECT_THAT(selected(), ElementsAre(1));
    EXPECT_EQ(row(K::stockSold).count, kOne);
}

TEST_F(SelectionPass, LimitDimensionsBuildTheirKeysFromRecordProductAndGroups) {
    // Key information records: number 2 is in group 11.
    customers::KeyInfoRecord info;
    customers::KeyInfoRecord grouped;
    grouped.groupRecordNumber = 11;
    writeBytes(t.folder->file("DALMO.014"), bytesOf(info) + bytesOf(grouped));
    writeItems({product("A1", 5, 3), product("B2", 6, 4, 4)});
    LogRecord a1ByKey9 = saleLine(44999.1);
    a1ByKey9.keyRecordNumber = 9;
    a1ByKey9.extra = 4;
    LogRecord b2ByKey5 = saleLine(44999.2);
    b2ByKey5.itemCode = "B2";
    b2ByKey5.keyRecordNumber = 5;
    LogRecord closeOfKey2 = closing('A', 44999.3, 1);
    closeOfKey2.keyRecordNumber = 2;
    closeOfKey2.extra = 4;
    LogRecord lineOfKey2 = saleLine(44999.4);
    lineOfKey2.keyRecordNumber = 2;
    LogRecord lineWithoutKey = saleLine(44999.5);
    lineWithoutKey.userCode = "XYZ";
    LogRecord otherTill = saleLine(44999.6, "02");
    writeJournal({a1ByKey9, b2ByKey5, closeOfKey2, lineOfKey2, lineWithoutKey, otherTill});
    openDataSet();
    setPeriod(44999, 44999);
    struct Case {
        const char* what;
        int box;
        char supplierFromProduct;
        const char* chosen;
        std::vector<int32_t> selection;
    };
    const std::string seller = "M" + std::string(10, '\x01') + "ABC";
    for (const Case& c : {
             Case{"seller", 0, '0', seller.c_str(), {1, 2, 3, 4, 6}},
             Case{"customer", 1, '0', "A000002", {3, 4}},
             Case{"supplier of the product", 2, '1', "H000005", {1, 4, 5, 6}},
             Case{"supplier as the record's key", 2, '0', "H000005", {2}},
             Case{"product group", 3, '0', "R000003", {1, 4, 5, 6}},
             Case{"product class", 4, '0', "S000004", {2}},
             Case{"product", 5, '0', "TB2", {2}},
             Case{"benefit, sale lines only", 6, '0', "D000004", {1}},
             Case{"customer group, keyless records fail", 7, '0', "C000011", {3, 4}},
             Case{"supplier group of no key or no information record",
                  8,
                  '0',
                  "G000000",
                  {1, 2, 5, 6}},
         }) {
        for (int box = 0; box <= 8; ++box) window().pvc[box].setValue(box == c.box ? 1 : 0);
        t->reportEngine.limitSelection = {c.chosen};
        std::string key = reportKey("001", "00100100");
        key[9] = c.supplierFromProduct;
        report(key);
        EXPECT_EQ(selected(), c.selection) << c.what;
        // A record that failed a limit counts nowhere: record 3 is the only closing record.
        const auto lines = std::count_if(c.selection.begin(), c.selection.end(),
                                         [](int32_t number) { return number != 3; });
        EXPECT_EQ(row(K::stockSold).count, Currency::fromUnits(lines)) << c.what;
        const bool closingKept =
            std::find(c.selection.begin(), c.selection.end(), 3) != c.selection.end();
        EXPECT_EQ(row(K::saleVouchers).count, Currency::fromUnits(closingKept ? 1 : 0)) << c.what;
    }

    // The till prefix applies to report 58 even with the seller box disabled.
    for (int box = 0; box <= 8; ++box) window().pvc[box].setValue(0);
    window().pvc[0].setEnabled(false);
    t->registry.set("Asiakas", "RapoRajaus", "0102");
    report(reportKey("001", "00000100"));
    EXPECT_EQ(selected(), (std::vector<int32_t>{1, 2, 4, 5, 6}));
    report(reportKey("058", "00000100"));
    EXPECT_EQ(selected(), (std::vector<int32_t>{6}));
    EXPECT_EQ(t->reports.limitFlags[10], 1);
}

TEST_F(SelectionPass, AVoucherChosenInTheChooserSelectsItsStretch) {
    LogRecord first = saleLine(44999.1);
    first.voucherNumber = "000007";
    LogRecord second = first;
    LogRecord close = closing('A', 44999.2, 1);
    close.voucherNumber = "000007";
    LogRecord next = saleLine(44999.3);
    next.voucherNumber = "000008";
    LogRecord nextClose = closing('A', 44999.4, 1);
    nextClose.voucherNumber = "000008";
    writeJournal({first, second, close, next, nextClose});
    openDataSet();
    setPeriod(44999, 44999);
    auto& chooser = t.app.form<VoucherChooser>(*t);
    chooser.initi();
    chooser.List1.setListIndex(1);
    chooser.choose();
    report(reportKey("058", "00000100"), kChosenVoucher);
    // The sale line of the stretch is selected; its closing counted; the voucher before, nowhere.
    EXPECT_THAT(selected(), ElementsAre(4));
    EXPECT_EQ(row(K::stockSold).count, kOne);
    EXPECT_EQ(row(K::saleVouchers).count, kOne);
}

TEST_F(SelectionPass, DetailModesKeepTheirPaymentKinds) {
    LogRecord cashLine = saleLine(44999.1);
    LogRecord invoiceLine = saleLine(44999.2);
    invoiceLine.accountEventKind = 3;
    LogRecord cardLine = saleLine(44999.3);
    cardLine.accountEventKind = 0;
    LogRecord intoAccount = closing('N', 44999.7, 1);
    intoAccount.accountEventKind = -1;
    intoAccount.amount4 = Currency::fromUnits(-10);
    writeJournal({cashLine, invoiceLine, cardLine, closing('A', 44999.4, 1),
                  closing('A', 44999.5, 5), closing('A', 44999.6, 7), intoAccount,
                  entry('H', 44999.8)});
    openDataSet();
    setPeriod(44999, 44999);
    struct Case {
        int16_t mode;
        std::vector<int32_t> selection;
        int64_t row22Count;
    };
    for (const Case& c : {Case{0, {1, 2, 3, 4, 5, 6, 7, 8}, 1}, Case{1, {1, 3, 4, 6, 7, 8}, 2},
                          Case{2, {1, 4, 7, 8}, 2}, Case{3, {3, 6, 8}, 1}}) {
        report(reportKey("058", "00110100"), kReportPeriod, c.mode);
        EXPECT_EQ(selected(), c.selection) << c.mode;
        EXPECT_EQ(row(K::toInvoicing).count, Currency::fromUnits(c.row22Count)) << c.mode;
        EXPECT_EQ(row(K::toInvoicing).amount, Currency::fromUnits(-10 * c.row22Count)) << c.mode;
    }
}

// Product A1 with a chain of events; the person record and an item whose chain points forwards.
class StockSelection : public SelectionPass {
  protected:
    StockSelection() {
        LogRecord created = entry('P', 44620);
        created.itemCode = "A1";
        const auto sale = [](double time, int stock, int32_t previous) {
            LogRecord r = saleLine(time);
            r.amount4 = Currency::fromUnits(stock);
            r.amount5 = Currency::fromUnits(2);
            r.productChainLink = previous;
            return r;
        };
        LogRecord priceChange = entry('V', 44995.5);
        priceChange.amount4 = Currency::fromUnits(100);
        priceChange.productChainLink = 5;
        LogRecord loop = saleLine(44999);
        loop.itemCode = "B2";
        loop.productChainLink = 7;
        writeJournal({created, sale(44626, 10, 1), sale(44700, 9, 2), sale(44991, 8, 3),
                      sale(44994, 7, 4), priceChange, loop});
        products::ProductRecord a1 = product("A1");
        a1.stockQuantity = Currency::fromUnits(6);
        a1.averagePrice = Currency::fromDouble(2.5);
        a1.lastLogRecord = 6;
        products::ProductRecord b2 = product("B2");
        b2.stockQuantity = Currency::fromUnits(3);
        b2.averagePrice = Currency::fromUnits(1);
        b2.lastLogRecord = 7;
        products::ProductRecord person = product(std::string(10, '\x01') + "ABC");
        writeItems({a1, person, b2});
        openDataSet();
    }
};

TEST_F(StockSelection, StockValueRollsBackToTheEndOfThePeriod) {
    struct Case {
        double endDay;
        double value;
    };
    // Today: 6 x 2.50 + 3 x 1. The 44998 end keeps A1's current stock (no event after it) and
    // gives B2 nothing, its chain running forwards. 44992: back before the sale of 44994, past
    // the price change. 44650: back before the sale of 44700.
    for (const Case& c : {Case{kToday, 18}, Case{44998, 15}, Case{44992, 14}, Case{44650, 18}}) {
        setPeriod(44600, c.endDay);
        report(reportKey("040", "10000000"));
        EXPECT_EQ(row(K::closingStock),
                  (DayTotalRow{Currency::fromUnits(2), Currency::fromDouble(c.value)}))
            << c.endDay;
        EXPECT_EQ(row(K::userEvents).count, kOne) << c.endDay;
    }
    // The help line named the journal pass, then the product pass.
    t->currentModule = '3';
    report(reportKey("001", "00000100"));
    EXPECT_EQ(window().ohje.caption(), "   INFO : Tapahtumien luku ");
    report(reportKey("040", "10000000"));
    EXPECT_EQ(window().ohje.caption(), "   INFO : Tuoterivien luku ");
}

TEST_F(StockSelection, YearBackReadsThePeriodThenTheSameDaysAYearEarlier) {
    setPeriod(44990, 44995);
    const auto outcome = report(reportKey("132", "10000100"), kYearBack, 9);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(lastDetailMode, 0);
    EXPECT_EQ(outcome.firstPeriodSelections, 2);
    EXPECT_THAT(selected(), ElementsAre(4, 5, 2));
    EXPECT_EQ(row(K::stockSold).count, Currency::fromUnits(3));
    // The stock as the earlier period ended (44630): back before the sale of 44700.
    EXPECT_EQ(row(K::closingStock).amount, Currency::fromUnits(18));
}

TEST_F(SelectionPass, CancelKeepsTheRecordsSelectedSoFar) {
    writeSaleLines(200, 44999);
    setPeriod(44999, 44999);
    window().pbframe.setVisible(true);
    watchProgress(t, [&] {
        if (window().PB.value() >= 40) t->reportEngine.reportCancelled = -1;
    });
    const auto outcome = report(reportKey("001", "00000100"));
    EXPECT_FALSE(outcome.completed);
    // 79 of 200 shows 40 %.
    EXPECT_EQ(selected().size(), 79u);
    // Leaving the view clears the request and empties the name field.
    EXPECT_EQ(t->reportEngine.reportCancelled, 0);
    EXPECT_THAT(jobs, ElementsAre(core::kReportsJob));
    EXPECT_FALSE(window().pbframe.visible());
    EXPECT_TRUE(window().pvkpic.visible());
    EXPECT_EQ(window().akoodi3.text(), "");
}

TEST_F(SelectionPass, YearBackProgressRunsToAHundredAfterAnEmptyPeriod) {
    writeSaleLines(50, 44630);
    setPeriod(44995, 44995);
    std::vector<int> shown;
    watchProgress(t, [&] { shown.push_back(window().PB.value()); });
    const auto outcome = report(reportKey("132", "00000100"), kYearBack, 9);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.firstPeriodSelections, 0);
    EXPECT_EQ(selected().size(), 50u);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), 100);
    EXPECT_EQ(shown.back(), 100);
}

// Two tills on one journal: till 01's day began after record 1.
class DayCloseSelection : public SelectionPass {
  protected:
    DayCloseSelection() {
        other->storeRecord.storeId = "01";
        writeJournal({entry('3', 44999.1), saleLine(44999.2), closing('A', 44999.2, 1),
                      saleLine(44999.3, "02"), closing('A', 44999.3, 1, "02"), entry('T', 44999.4),
                      entry('T', 44999.45, "02")});
        writeItems({soldItem()});
        openDataSet();
        core::manageDataFiles(*other, 0);
        t->currentModule = 'B';
        other->currentModule = 'B';
    }
    LogSelectionOutcome dayClose(TestTill& till, int32_t marker, int16_t detailMode = 0) {
        // The shop's rate, which the lines' products carry.
        till->defaultVatRateText = "24";
        lastDetailMode = detailMode;
        return buildLogSelection(*till, SelectionSetting::dayClose, marker, lastDetailMode);
    }

    TestTill other{t, "02"};
};

TEST_F(DayCloseSelection, TakesThisTillsRecordsAfterTheMarker) {
    dayClose(t, 1);
    EXPECT_EQ(row(K::saleVouchers), (DayTotalRow{kOne, Currency::fromUnits(10)}));
    EXPECT_EQ(row(K::stockSold).count, kOne);
    EXPECT_EQ(row(K::tillEvents).count, Currency());
    // Neither "Erittely" nor "MyyntiErittely": no selection file at all.
    EXPECT_FALSE(exists("DALMOTAP.TMP"));
    EXPECT_FALSE(exists("DALMOVTE.TMP"));

    t->registry.set("Tilit", "MyyntiErittely", "Rerez");
    t->registry.set("Tilit", "ViiteErittely", "viite.txt");
    dayClose(t, 1);
    EXPECT_THAT(selected(), ElementsAre(2, 3));
    // The texts 6 and 7 come after the lines, which link none: they belong to no line, so they
    // are named and not exported (a line's text is written just before its line).
    EXPECT_THAT(selected("DALMOVTE.TMP"), IsEmpty());

    // The other till's own day close sees its own records.
    dayClose(other, 1);
    EXPECT_EQ(other->reportEngine.dayTotals[K::saleVouchers].count, kOne);
    EXPECT_EQ(other->reportEngine.dayTotals[K::stockSold].count, kOne);
}

// The product register, and so the closing stock, is every till's: the day close counts the goods
// flows of every till's records of its stretch, whatever set of sales the money sections take,
// so that the opening stock follows from the closing stock. A report's flows are its totals'
// unless it asks for the stock value.
TEST_F(DayCloseSelection, GoodsFlowsCoverEveryTillsRecordsOfTheStretch) {
    for (const char* closing : {"On", "Yhteen"}) {
        SCOPED_TRACE(closing);
        t->registry.set("Asiakas", "PäätäMyynti"_w, closing);
        dayClose(t, 1);
        const DayTotals& flows = t->reports.stockFlowTotals;
        EXPECT_EQ(flows[K::stockSold].count, Currency::fromUnits(2));
        EXPECT_EQ(flows[K::productSales].amount, Currency::fromUnits(20));
        EXPECT_EQ(flows[K::stockChange].count, Currency::fromUnits(2));
    }
    EXPECT_EQ(row(K::stockSold).count, Currency::fromUnits(2));
    t->registry.set("Asiakas", "PäätäMyynti"_w, "On");
    dayClose(t, 1);
    EXPECT_EQ(row(K::stockSold).count, kOne);

    setPeriod(44999, 44999);
    report(reportKey("001", "00000100"));
    EXPECT_EQ(t->reports.stockFlowTotals[K::stockSold], row(K::stockSold));
    EXPECT_EQ(t->reports.stockFlowTotals[K::stockChange], row(K::stockChange));
}

TEST_F(DayCloseSelection, TogetherTakesEveryTillAndErittelySelectsSaleLinesOnly) {
    t->registry.set("Asiakas", "PäätäMyynti"_w, "Yhteen");
    t->registry.set("Tilit", "Erittely", "6");
    dayClose(t, 1);
    EXPECT_EQ(row(K::saleVouchers).count, Currency::fromUnits(2));
    EXPECT_THAT(selected(), ElementsAre(2, 4));
}

// Another till's records are taken when their store is one the data set knows: this till's, or
// the data set's own in record 2 of DALMO.000 (till 01's, which works in the data folder). Any
// other store, however well it reads, names the record as damaged bytes do.
TEST_F(DayCloseSelection, AnotherTillsRecordOfAStoreTheDataSetDoesNotKnowIsNamed) {
    t->registry.set("Asiakas", "PäätäMyynti"_w, "Yhteen");
    core::StoreRecord dataSetStore;
    dataSetStore.storeId = "05";
    dataSetStore.tillId = "01";
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::ControlRecord{}) + bytesOf(dataSetStore));
    for (const auto& [store, named] :
         {std::pair{"01", false}, std::pair{"05", false}, std::pair{"07", true}}) {
        SCOPED_TRACE(store);
        LogRecord line = saleLine(44999.3, "02");
        line.storeId = store;
        LogRecord close = closing('A', 44999.3, 1, "02");
        close.storeId = store;
        writeJournal({entry('3', 44999.1), saleLine(44999.2), closing('A', 44999.2, 1), line, close,
                      entry('T', 44999.4), entry('T', 44999.45, "02")});
        openDataSet();
        const testing_support::DataSetBefore before(t->dataFolder);
        const LogSelectionOutcome outcome = dayClose(t, 1);
        // The selection reads the data set (taking the writer lock) and writes only its own files.
        EXPECT_EQ(before.wrongAfter({testing_support::MayChange::whole("DALMO.RWL")}), "");
        // The texts 6 and 7 follow the lines rather than precede them: tied to none, named.
        const std::vector<int32_t> expected =
            named ? std::vector<int32_t>{4, 5, 6, 7} : std::vector<int32_t>{6, 7};
        EXPECT_EQ(outcome.undecodable, expected);
        EXPECT_EQ(row(K::saleVouchers).count, Currency::fromUnits(named ? 1 : 2));
    }
}

// A till the data folder no longer names (a purge deleted its lock file and marker) is known by
// its login in the journal, even one before the close's stretch; the records of a till id that
// never logged in are named as damaged bytes are.
TEST_F(DayCloseSelection, AnotherTillKnownOnlyByItsLoginInTheJournalIsTaken) {
    t->registry.set("Asiakas", "PäätäMyynti"_w, "Yhteen");
    writeJournal({entry('3', 44999.05, "04"), entry('3', 44999.1), saleLine(44999.2),
                  closing('A', 44999.2, 1), saleLine(44999.3, "04"), closing('A', 44999.3, 1, "04"),
                  saleLine(44999.7, "05"), closing('A', 44999.7, 1, "05")});
    openDataSet();
    ASSERT_FALSE(exists("DALMO.04H"));
    const LogSelectionOutcome outcome = dayClose(t, 1);
    EXPECT_EQ(outcome.undecodable, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(row(K::saleVouchers), (DayTotalRow{Currency::fromUnits(2), Currency::fromUnits(20)}));
}

TEST_F(DayCloseSelection, AMarkerOfZeroStartsAtTheFirstRecordUnderTheDayCloseRules) {
    // The report window's period and limit boxes have nothing to do with the day close.
    setPeriod(kToday + 5, kToday + 5);
    window().pvc[1].setValue(1);
    t->registry.set("Tilit", "Erittely", "1");
    const auto outcome = dayClose(t, 0, 1);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(row(K::tillEvents).count, kOne);
    EXPECT_EQ(row(K::saleVouchers).count, kOne);
    EXPECT_THAT(selected(), ElementsAre(2));
    EXPECT_EQ(lastDetailMode, 1);
}

TEST_F(DayCloseSelection, ADayCloseOfATillWithoutTheOtherTillsLockTakesTheStockValue) {
    t->currentModule = 'A';
    writeItems({soldItem()});
    openDataSet();
    dayClose(t, 1);
    EXPECT_EQ(row(K::closingStock).count, kOne);
    t->currentModule = 'B';
    dayClose(t, 1);
    EXPECT_EQ(row(K::closingStock).count, Currency());
}

// A record of a known kind whose amounts no sale or goods receipt can store (the closing record
// of 0x41 bytes among them) is left out of every total and selection, in both settings, and named;
// text records, whose amount fields hold text, are not judged by them.
TEST_F(SelectionPass, RecordsWithAmountsNoSaleCanStoreAreLeftOutAndNamed) {
    const Currency damaged = Currency::fromRaw(4'702'111'234'474'983'700);
    LogRecord overflowingClose = closing('A', 44999.2, 1);
    overflowingClose.amount4 = damaged;
    overflowingClose.amount3 = damaged;
    LogRecord hugeLine = saleLine(44999.3);
    hugeLine.amount2 = Currency::fromUnits(99'999'999);
    hugeLine.amount3 = Currency::fromUnits(100'000);  // each fits, the line value does not
    LogRecord hugeGoods = entry('H', 44999.4);
    hugeGoods.amount1 = -Currency::fromUnits(100'000'000'000);
    LogRecord largestLine = saleLine(44999.5);
    largestLine.amount2 = Currency::fromRaw(999'999'999'999'999);
    LogRecord text = entry('T', 44999.6);
    text.amount4 = damaged;
    writeJournal({closing('A', 44999.1, 1), overflowingClose, hugeLine, hugeGoods, largestLine,
                  text, closing('A', 44999.7, 1)});
    openDataSet();
    setPeriod(44999, 44999);
    t->registry.set("Tilit", "ViiteErittely", "viite.txt");
    for (const bool dayCloseSetting : {false, true}) {
        SCOPED_TRACE(dayCloseSetting);
        int16_t detailMode = 0;
        const LogSelectionOutcome outcome =
            dayCloseSetting ? buildLogSelection(*t, SelectionSetting::dayClose, 0, detailMode)
                            : report(reportKey("050", "00111111"));
        // The day close holds every amount to what a shop's line can reach, a million euros,
        // and a line's text to its line: all five are damaged there, named as such.
        if (dayCloseSetting) {
            EXPECT_THAT(outcome.undecodable, ElementsAre(2, 3, 4, 5, 6));
            EXPECT_THAT(outcome.leftOut, IsEmpty());
        } else {
            EXPECT_THAT(outcome.leftOut, ElementsAre(2, 3, 4));
            EXPECT_EQ(row(K::productSales).amount, Currency::fromRaw(999'999'999'999'999));
        }
        EXPECT_EQ(row(K::saleVouchers),
                  (DayTotalRow{Currency::fromUnits(2), Currency::fromUnits(20)}));
        EXPECT_EQ(row(K::roundings).amount, Currency());
        EXPECT_EQ(row(K::goodsReceived), DayTotalRow{});
        if (!dayCloseSetting) {
            EXPECT_THAT(selected(), ElementsAre(1, 5, 7));
        }
    }
    EXPECT_THAT(selected("DALMOVTE.TMP"), IsEmpty());

    t.boxes.clear();
    tellLeftOutRecords(*t, {});
    EXPECT_THAT(t.boxes.shown(), IsEmpty());
    tellLeftOutRecords(*t, {2, 3, 4});
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_THAT(t.boxes.shown()[0].prompt, testing::EndsWith(": 2, 3, 4."));
    EXPECT_EQ(t.boxes.shown()[0].title, " HUOMAUTUS");
}

// Bytes written over records of several kinds (an unknown type letter, or a known one with no
// time of the calendar) and amount fields of letters: every such record is left out of the totals
// and named, the first as not readable at all; the day's totals are those of the records intact.
TEST_F(SelectionPass, RecordsThatCannotBeReadAreNamedAndLeftOut) {
    const auto overwritten = [](const LogRecord& record, std::size_t from, char fill) {
        std::string bytes = bytesOf(record);
        for (std::size_t i = from; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(fill + static_cast<char>(i * 37));
        }
        return bytes;
    };
    // The amount at `offset` of the layout spelt out in letters.
    const auto lettered = [](const LogRecord& record, std::size_t offset) {
        std::string bytes = bytesOf(record);
        bytes.replace(offset, 8, "KYMMENEN");
        return bytes;
    };
    LogRecord goods = entry('H', 44999.35);
    goods.amount2 = Currency::fromUnits(3);
    goods.amount3 = Currency::fromUnits(1);
    LogRecord laterGoods = goods;
    laterGoods.eventTime = 44999.75;
    // 1, 2 and 10 intact; 3 to 5 overwritten from their first byte, 6 from its time on; 7 to 9
    // with letters in an amount.
    const std::string journal =
        bytesOf(closing('A', 44999.1, 1)) + bytesOf(saleLine(44999.2)) +
        overwritten(saleLine(44999.3), 0, '\x9c') +
        overwritten(closing('A', 44999.4, 1), 0, '\xf1') + overwritten(goods, 0, '\x05') +
        overwritten(saleLine(44999.5), 10, '\xff') + lettered(closing('N', 44999.6, 1), 66) +
        lettered(saleLine(44999.7), 50) + lettered(laterGoods, 58) +
        bytesOf(closing('A', 44999.8, 1));
    writeBytes(t.folder->file("DALMO.004"), journal);
    writeItems({soldItem()});
    openDataSet();
    t->defaultVatRateText = "24";
    int16_t detailMode = 0;
    const LogSelectionOutcome outcome =
        buildLogSelection(*t, SelectionSetting::dayClose, 0, detailMode);
    // Amounts in letters are beyond what a shop's line reaches: damaged as well.
    EXPECT_THAT(outcome.undecodable, ElementsAre(3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(outcome.leftOut, IsEmpty());
    EXPECT_EQ(row(K::saleVouchers), (DayTotalRow{Currency::fromUnits(2), Currency::fromUnits(20)}));
    EXPECT_EQ(row(K::cashPayments).amount, Currency::fromUnits(20));
    EXPECT_EQ(row(K::productSales).amount, Currency::fromUnits(10));
    EXPECT_EQ(t->reportEngine.vatTotals[24], Currency::fromUnits(10));
    EXPECT_EQ(row(K::goodsReceived), DayTotalRow{});

    t.boxes.clear();
    tellLeftOutRecords(*t, outcome.leftOut, outcome.undecodable);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " HUOMAUTUS");
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find("ei voi lukea"), std::string::npos);
    EXPECT_THAT(prompt, testing::EndsWith(": 3, 4, 5, 6, 7, 8, 9."));
}

// A cash sale as the voucher commit stores it: its day close selects the sale lines and the
// closing record, and the line's text record for the sales export.
TEST(CommittedSaleSelection, OneCommittedCashSaleSelected) {
    testing_support::CommitTill c;
    c.data.addProduct(testing_support::sampleProduct("1001", "KAHVI"));
    auto tea = testing_support::sampleProduct("2002", "TEE");
    tea.vatPercent = 14;  // the rate its line is sold at
    c.data.addProduct(tea);
    const int32_t marker = c.journalCount();
    c.add(testing_support::goodsLine("1001", "KAHVI", "2", "10.00"));
    c.add(testing_support::goodsLine("2002", "TEE 12345", "1", "4.00", 14));
    c.add(testing_support::textLine("KIITOS"));
    c.pay(1, "*", "24.00", "24.00", "30.00");
    ASSERT_TRUE(sale::commitSaleVoucher(*c));
    // The journal after the marker: M, T, M, Q, A.
    const int32_t first = marker + 1;

    c->currentModule = 'B';
    c->registry.set("Tilit", "MyyntiErittely", "Rerez");
    c->registry.set("Tilit", "ViiteErittely", "viite.txt");
    int16_t detailMode = 0;
    ASSERT_TRUE(buildLogSelection(*c, SelectionSetting::dayClose, marker, detailMode).completed);

    const auto numbers = [&](const char* name) {
        std::vector<int32_t> selected;
        for (const auto& r : recordsOf<LogSelectionRecord>(readBytes(c.t.folder->file(name))))
            selected.push_back(r.logRecord);
        return selected;
    };
    EXPECT_THAT(numbers("DALMOTAP.TMP"), ElementsAre(first, first + 2, first + 4));
    EXPECT_THAT(numbers("DALMOVTE.TMP"), ElementsAre(first + 1));
    const DayTotals& totals = c->reportEngine.dayTotals;
    EXPECT_EQ(totals[K::saleVouchers], (DayTotalRow{kOne, Currency::fromUnits(24)}));
    EXPECT_EQ(totals[K::stockSold].count, Currency::fromUnits(2));
    EXPECT_EQ(c->reportEngine.vatTotals[24], Currency::fromUnits(20));
    EXPECT_EQ(c->reportEngine.vatTotals[14], Currency::fromUnits(4));
}

}  // namespace
}  // namespace reports
