#include "reports/engine/aggregated_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "customers/bonus_dialog.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/engine/statistics_exports.h"
#include "reports/engine/statistics_keys.h"
#include "reports/engine/statistics_lines.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::rightIn;

const std::string kNbsp = "\xA0";
const std::string kDots(25, '.');
// The name columns of the row of lines without a party or group.
const std::string kNoParty = core::padRight("...", 15) + core::padRight(std::string(15, '.'), 25);

// Key record numbers of the fixture, in the order the keys are added.
enum : int32_t {
    kCustomerHeader = 1,  // A*
    kSupplierHeader,      // H*
    kRegulars,            // CKANTA
    kWholesalers,         // GTUKUT
    kShoes,               // RKENGÄT
    kSummer,              // SKESÄ
    kAalto,               // A000001 "AALTO ANNA", regulars
    kBerg,                // A000002 "BERG BO", regulars, passive
    kNoAddress,           // A000003 without name and address, regulars
    kTukku,               // HTUKKU "TUKKU OY", wholesalers
    kSocks,               // RSUKAT
    kVanha,               // HVANHA "VANHA OY", wholesalers, passive
};

constexpr double kDay = 44992;  // in the report period 44990 to 44995

class StatisticsTest : public ::testing::Test {
  protected:
    StatisticsTest() {
        testing_support::writeNumberedMessages(*t);
        t.hooks.switchModule = [](core::Till&, int16_t) {};
        data.key("A*");
        data.key("H*");
        data.key("CKANTA");
        data.key("GTUKUT");
        data.key("RKENGÄT"_w);
        data.key("SKESÄ"_w);
        data.key("A000001", "AALTO ANNA\r\nKATU 1");
        data.key("A000002", "BERG BO").passiveFlag = "1";
        data.key("A000003");
        data.key("HTUKKU", "TUKKU OY");
        data.key("RSUKAT");
        data.key("HVANHA", "VANHA OY").passiveFlag = "1";
        for (int32_t n = kCustomerHeader; n <= kSocks + 1; ++n) data.info(n).groupRecordNumber = 0;
        for (const int32_t n : {kAalto, kBerg, kNoAddress})
            data.info(n).groupRecordNumber = kRegulars;
        for (const int32_t n : {kTukku, kVanha}) data.info(n).groupRecordNumber = kWholesalers;
        data.person("ABC", "ANNA AHO");
        products::ProductRecord& hammer = data.product("100", "VASARA");
        hammer.groupKeyRecord = kShoes;
        hammer.classKeyRecord = kSummer;
        hammer.supplierKeyRecord = kTukku;
        hammer.averagePrice = Currency::fromUnits(6);
        hammer.notes = "MUISTIO\r\nTOINEN RIVI";
        products::ProductRecord& saw = data.product("200", "SAHA");
        saw.groupKeyRecord = kSocks;
        saw.classKeyRecord = kSummer;
        saw.supplierKeyRecord = kVanha;
    }

    // A sale line of the period: quantity x price at the VAT rate, with its cost and list price.
    core::LogRecord& sale(const std::string& code, double quantity, double price, int16_t vat = 24,
                          double cost = 0, int32_t party = kCustomerHeader,
                          const std::string& voucher = "000001") {
        core::LogRecord& line = journal.emplace_back();
        line.setType(core::LogRecordType::SaleLine);
        line.voucherNumber = voucher;
        line.lineNumber = "001";
        line.eventTime = kDay;
        line.storeId = "01";
        line.tillId = "01";
        line.userCode = "ABC";
        line.keyRecordNumber = party;
        line.itemCode = code;
        line.amount2 = Currency::fromDouble(price);
        line.amount3 = Currency::fromDouble(quantity);
        line.amount5 = Currency::fromDouble(cost);
        line.attribute = vat;
        return line;
    }

    void open() {
        std::string bytes;
        for (const auto& record : journal) bytes += testing_support::bytesOf(record);
        data.write(t.folder->path());
        if (damageRegister) damageRegister();
        testing_support::writeBytes(t->dataFolder + "DALMO.004", bytes);
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        window().show();
        window().setChosenDay(0, from);
        window().setChosenDay(1, to);
        opened = true;
    }

    ReportWindow& window() { return reportWindow(*t); }

    // The body of the report: the text after its six header lines.
    std::vector<std::string> run(int16_t number, const std::set<int>& boxes = {},
                                 const std::set<std::string>& chosen = {},
                                 const std::string& name = "RAPORTTI") {
        if (!opened) open();
        for (int box = 0; box <= 9; ++box) window().pvc[box].setValue(boxes.contains(box) ? 1 : 0);
        emptyLimitSelection(*t);
        for (const std::string& key : chosen) t->reportEngine.limitSelection.add(key);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", number);
        t->reports.reportSelectionKey = std::string(digits) + "11111110" + "00000100";
        t->reportEngine.reportInfo = {"OTSIKKO", core::padRight(name, 27), "1",
                                      std::to_string(number), ""};
        runReport(*t);
        rapexit(*t, 1);
        std::vector<std::string> text = *core::readTextLines(*t, t->workFolder + "DALMO.txt");
        text.erase(text.begin(), text.begin() + std::min<std::size_t>(6, text.size()));
        return text;
    }

    // The body up to its first blank line: the rows.
    std::vector<std::string> rows(int16_t number, const std::set<int>& boxes = {},
                                  const std::set<std::string>& chosen = {}) {
        std::vector<std::string> text = run(number, boxes, chosen);
        std::vector<std::string> found;
        for (const std::string& line : text) {
            if (platform::trim(line).empty()) break;
            found.push_back(line);
        }
        return found;
    }

    // The lines of the export file in the work folder, each of which must end in CR LF.
    std::vector<std::string> exportLines(const std::string& name) {
        const std::string bytes = testing_support::readBytes(t->workFolder + name);
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "a line without CR LF in " << name;
            if (end == std::string::npos) break;
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // The total line: two lines before the double rule.
    static std::string total(const std::vector<std::string>& text) {
        return text.size() >= 2 ? text[text.size() - 2] : std::string();
    }

    testing_support::TestTill t;
    testing_support::RegisterDataSet data;
    std::vector<core::LogRecord> journal;
    double from = 44990;
    double to = 44995;
    bool opened = false;
    // Run on the register's files once written, before the run opens them.
    std::function<void()> damageRegister;
};

TEST_F(StatisticsTest, SalesAndMarginRowsWithTheirTotal) {
    sale("200", 2, 5.00);
    sale("100", 3, 10.00, 24, 5.00);
    const std::vector<std::string> text = run(15);
    ASSERT_EQ(text.size(), 6u);
    // 3 x 10.00 at VAT 24: net 24.19, margin 9.19 of the costed net; the saw has no cost.
    EXPECT_EQ(text[0], core::padRight("100", 13) + "  " + core::padRight("VASARA", 25) +
                           rightIn("3", 10) + rightIn("24", 10) + rightIn("9", 10) + "  " +
                           "  38.0" + std::string(6, ' ') + "  75.0" + "  " + " 100.0");
    EXPECT_EQ(text[1], core::padRight("200", 13) + "  " + core::padRight("SAHA", 25) +
                           rightIn("2", 10) + rightIn("8", 10) + rightIn("0", 10) + "  " +
                           "   @.@" + std::string(6, ' ') + "  25.0" + "  " + "   0.0");
    EXPECT_EQ(text[2], std::string(98, ' '));
    EXPECT_EQ(text[3], std::string(98, '-'));
    EXPECT_EQ(text[4], std::string(40, ' ') + rightIn("5", 10) + rightIn("32", 10) +
                           rightIn("9", 10) + "  " + "  38.0" + std::string(6, ' ') + " 100.0" +
                           "  " + " 100.0");
    EXPECT_EQ(text[5], std::string(98, '='));
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMOtuo.tmp"));
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMOtuo.key"));
}

// Each line names the line before it of its product by its journal record. Whatever the link
// says (the right line, a line of the other product, a later line, none), a product's row holds
// its own lines alone: quantities 1 + 4 + 16 + 64 and 2 + 8 + 32, net of 24 % VAT 685.48 and
// 169.35.
TEST_F(StatisticsTest, ProductRowsHoldTheirOwnLinesWhateverTheChainLinkSays) {
    sale("100", 1, 10.00);
    sale("200", 2, 5.00);
    sale("100", 4, 10.00).productChainLink = 1;
    sale("200", 8, 5.00).productChainLink = 3;
    sale("100", 16, 10.00).productChainLink = 6;
    sale("200", 32, 5.00).productChainLink = 4;
    sale("100", 64, 10.00).productChainLink = 2;
    const std::vector<std::string> text = rows(15);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].substr(0, 60), core::padRight("100", 13) + "  " +
                                         core::padRight("VASARA", 25) + rightIn("85", 10) +
                                         rightIn("685", 10));
    EXPECT_EQ(text[1].substr(0, 60), core::padRight("200", 13) + "  " + core::padRight("SAHA", 25) +
                                         rightIn("42", 10) + rightIn("169", 10));
}

// A damaged register: the index names the hammer's record under 150 too, and under 300 a record
// the item file holds only part of. Each code's lines keep a row of their own: 150's row shows
// the product its entry names, 300's is a code the register lacks. 150 sells first, so that it
// is the code met at the hammer's record.
TEST_F(StatisticsTest, ProductRowsOverADamagedRegisterKeepEachCodesLinesApart) {
    sale("150", 2, 10.00);
    sale("100", 1, 10.00);
    sale("300", 4, 10.00);
    sale("100", 8, 10.00);
    damageRegister = [this] {
        const std::string index = t->dataFolder + "DALMO.001";
        const std::string items = t->dataFolder + "DALMO.002";
        auto entries =
            testing_support::recordsOf<core::IndexEntryRecord>(testing_support::readBytes(index));
        const auto hammer = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
            return entry.key.trimmed() == "100";
        });
        ASSERT_NE(hammer, entries.end());
        std::string itemBytes = testing_support::readBytes(items);
        const auto whole = static_cast<int32_t>(itemBytes.size() / products::ProductRecord::kSize);
        for (const auto& [code, record] :
             {std::pair<std::string, int32_t>{"150", hammer->recordNumber}, {"300", whole + 1}}) {
            core::IndexEntryRecord entry;
            entry.key = code;
            entry.recordNumber = record;
            entry.flag = " ";
            entries.push_back(entry);
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.key.view() < b.key.view(); });
        std::string indexBytes;
        for (const auto& entry : entries) indexBytes += testing_support::bytesOf(entry);
        testing_support::writeBytes(index, indexBytes);
        testing_support::writeBytes(items, itemBytes + std::string(100, 'Z'));
    };
    const std::vector<std::string> text = rows(15);
    ASSERT_EQ(text.size(), 3u);
    // Quantity, then the value without VAT: 90 / 1.24, 20 / 1.24 and 40 / 1.24.
    EXPECT_EQ(text[0].substr(0, 60), core::padRight("100", 13) + "  " +
                                         core::padRight("VASARA", 25) + rightIn("9", 10) +
                                         rightIn("73", 10));
    EXPECT_EQ(text[1].substr(0, 60), core::padRight("100", 13) + "  " +
                                         core::padRight("VASARA", 25) + rightIn("2", 10) +
                                         rightIn("16", 10));
    EXPECT_EQ(text[2].substr(0, 60),
              core::padRight("300", 13) + "  " + kDots + rightIn("4", 10) + rightIn("32", 10));
}

TEST_F(StatisticsTest, DiscountsAgainstTheListPrice) {
    sale("100", 1, 10.00, 24, 5.00).amount1 = Currency::fromUnits(12);
    const std::vector<std::string> text = run(41);
    const std::string figures = rightIn("12", 10) + rightIn("2", 13) + std::string(5, ' ') +
                                "  16.7" + " " + rightIn("8", 12) + std::string(5, ' ') + "  38.0";
    EXPECT_EQ(text[0], core::padRight("100", 13) + "  " + core::padRight("VASARA", 25) + figures);
    EXPECT_EQ(total(text), std::string(40, ' ') + figures);
}

TEST_F(StatisticsTest, QuantitiesAndAveragePricesOfParties) {
    sale("100", 3, 10.00, 24, 0, kAalto);
    sale("100", 0, 10.00, 24, 0, kTukku);
    sale("100", 1, 4.00, 24, 0, 0);
    const std::vector<std::string> text = run(56);
    ASSERT_EQ(text.size(), 7u);
    // The lines without a party come first.
    EXPECT_EQ(text[0], kNoParty + rightIn("1", 16) + rightIn("4.00", 16) + rightIn("4.00", 26));
    EXPECT_EQ(text[1], core::padRight("000001 ", 15) + core::padRight("AALTO ANNA" + kNbsp, 25) +
                           rightIn("3", 16) + rightIn("10.00", 16) + rightIn("30.00", 26));
    EXPECT_EQ(text[2].substr(40), rightIn("0", 16) + rightIn("0.00", 16) + rightIn("0.00", 26));
    EXPECT_EQ(total(text),
              std::string(40, ' ') + rightIn("4", 16) + rightIn("8.50", 16) + rightIn("34.00", 26));
}

// A shown average or bonus rounds once, from the exact quotient, to the decimals shown.
TEST_F(StatisticsTest, AveragesAndBonusesRoundOnceFromTheExactQuotient) {
    const auto money = [](const char* text) { return *Currency::parse(text); };
    struct Case {
        StatisticsLayout layout;
        const char* quantity;
        const char* value;
        int32_t vouchers;
        std::string figures;
    };
    for (const Case& c : {
             // 588794.71 / 25921 = 22.714969: to four decimals 22.7150, which would show 22.72.
             Case{StatisticsLayout::quantityAndAverage, "25921", "588794.71", 0,
                  rightIn("25921", 16) + rightIn("22.71", 16) + rightIn("588794.71", 26)},
             Case{StatisticsLayout::quantityAndAverage, "-25921", "588794.71", 0,
                  rightIn("-25921", 16) + rightIn("-22.71", 16) + rightIn("588794.71", 26)},
             // 70.0347 over 7 purchases is 10.004957; 2.5 % of it 1.7508675.
             Case{StatisticsLayout::customerBonus, "0", "70.0347", 7,
                  rightIn("7", 15) + rightIn("10.00", 16) + rightIn("70.03", 15) +
                      rightIn("1.75", 12)},
             // 2.5 % of 100.199 is 2.504975, to four decimals 2.5050.
             Case{StatisticsLayout::customerBonus, "0", "100.199", 1,
                  rightIn("1", 15) + rightIn("100.20", 16) + rightIn("100.20", 15) +
                      rightIn("2.50", 12)},
         }) {
        SCOPED_TRACE(c.value);
        auto& engine = t->reportEngine;
        engine.run.bonusPercent = money("2.5");
        engine.currentAggregate = {};
        engine.currentAggregate.quantity = money(c.quantity);
        engine.currentAggregate.grossValue = money(c.value);
        engine.currentAggregate.netValue = money(c.value);
        engine.currentAggregate.voucherCount = c.vouchers;
        EXPECT_EQ(statisticsRowLine(*t, c.layout, "NIMI"), core::padRight("NIMI", 40) + c.figures);
        // Laid into a line that still holds a longer row: nothing of that row is left.
        std::string kept(200, 'X');
        layStatisticsRowLine(*t, c.layout, "NIMI", kept);
        EXPECT_EQ(kept, core::padRight("NIMI", 40) + c.figures);
    }
}

TEST_F(StatisticsTest, GroupsPerVatRate) {
    sale("100", 1, 12.40, 24);
    sale("100", 1, 11.40, 14);
    sale("200", 1, 10.00, 0);
    const std::vector<std::string> text = run(96);
    ASSERT_EQ(text.size(), 7u);
    const std::string shoes = core::padRight("...", 15) + core::padRight("KENGÄT "_w + kNbsp, 25);
    EXPECT_EQ(text[0], shoes + rightIn("14", 10) + "%" + rightIn("10.00", 16) +
                           rightIn("1.40", 14) + rightIn("11.40", 17));
    EXPECT_EQ(text[1], shoes + rightIn("24", 10) + "%" + rightIn("10.00", 16) +
                           rightIn("2.40", 14) + rightIn("12.40", 17));
    EXPECT_EQ(text[2].substr(40, 11), rightIn("0", 10) + "%");
    EXPECT_EQ(total(text), std::string(51, ' ') + rightIn("30.00", 16) + rightIn("3.80", 14) +
                               rightIn("33.80", 17));
}

TEST_F(StatisticsTest, CustomerBonusWithVatAndOnlyNamedCustomers) {
    // As the report window leaves it: the percent taken, the prompt still loaded.
    t->reportEngine.givenBonusPercent = {"2"};
    t.app.form<customers::BonusDialog>();
    sale("100", 3, 100.00, 24, 0, kAalto, "000001");
    // The next customer's line shares the voucher: it counts none, and shows one.
    sale("100", 1, 50.00, 24, 0, kTukku, "000001");
    // Sales without a customer and lines naming no key record are left out.
    sale("100", 1, 70.00, 24, 0, kCustomerHeader, "000002");
    sale("100", 1, 70.00, 24, 0, 0, "000003");
    sale("100", 1, 70.00, 24, 0, 999, "000004");
    const std::vector<std::string> text = run(83);
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ(text[0], core::padRight("000001 ", 15) + core::padRight("AALTO ANNA" + kNbsp, 25) +
                           rightIn("1", 15) + rightIn("300.00", 16) + rightIn("300.00", 15) +
                           rightIn("6.00", 12));
    EXPECT_EQ(text[1].substr(40),
              rightIn("1", 15) + rightIn("50.00", 16) + rightIn("50.00", 15) + rightIn("1.00", 12));
    EXPECT_EQ(total(text), std::string(40, ' ') + rightIn("2", 15) + rightIn("175.00", 16) +
                               rightIn("350.00", 15) + rightIn("7.00", 12));
    EXPECT_EQ(t.app.existingForm<customers::BonusDialog>()->isLoaded(), false);
    // The bonus list in the desktop's decimal sign, the amounts padded to 10.
    const auto address = [](const std::string& first, const std::string& second) {
        return core::padRight(first, 40) + "\t" + core::padRight(second, 40) + "\t" +
               std::string(40, ' ') + "\t" + std::string(40, ' ') + "\t";
    };
    const std::string aaltoFigures = "EUR\t    300,00\t      6,00\t";
    const std::string tukkuFigures = "EUR\t     50,00\t      1,00\t";
    EXPECT_EQ(exportLines("ASI-BON.DAT"),
              (std::vector<std::string>{
                  address("AALTO ANNA", "KATU 1") + "2\t" + aaltoFigures + aaltoFigures + "000001",
                  address("TUKKU OY", "") + "2\t" + tukkuFigures + tukkuFigures + "TUKKU"}));
}

TEST_F(StatisticsTest, SupplierGroupPurchasesCountTheSuppliersCreated) {
    for (const auto& [supplier, lineNumber] :
         std::vector<std::pair<int32_t, const char*>>{{kTukku, "000"},
                                                      {kVanha, "000"},
                                                      {kTukku, "001"},
                                                      {kAalto, "000"},
                                                      {0, "000"},
                                                      {999, "000"}}) {
        core::LogRecord& created = journal.emplace_back();
        created.recordType = "B";
        created.lineNumber = lineNumber;
        created.eventTime = kDay;
        created.keyRecordNumber = supplier;
    }
    data.keyRecord(kWholesalers).passiveFlag = "1";
    // Without limits the passive group is left out, and still counted in the total.
    std::vector<std::string> text = run(121);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(total(text), "YHTEENSÄ"_w + rightIn("2", 53) + std::string(37, ' '));
    // Any limit in force lists it.
    text = run(121, {9});
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[0], core::padRight("...", 15) + core::padRight("TUKUT " + kNbsp, 25) +
                           rightIn("2", 21) + std::string(37, ' '));
}

TEST_F(StatisticsTest, ProductsWithTheirNotes) {
    sale("100", 2, 12.40, 24, 5.00);
    const std::vector<std::string> text = run(130);
    const std::string figures =
        rightIn("2", 12) + rightIn("20", 12) + rightIn("10", 11) + "   " + "  50.0";
    EXPECT_EQ(text[0], core::padRight("100", 13) + "  " + core::padRight("VASARA", 25) + " " +
                           core::padRight("MUISTIO", 13) + figures);
    EXPECT_EQ(total(text), std::string(54, ' ') + figures);
}

TEST_F(StatisticsTest, TheYearComparisonMarksEachRecordByItsPass) {
    // The saw sold only a year earlier: its period is empty.
    sale("200", 4, 12.40).eventTime = kDay - 365;
    sale("100", 4, 12.40).eventTime = kDay - 365;
    sale("100", 10, 12.40);
    std::vector<std::string> text = run(139);
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ(text[0].substr(0, 38),
              core::padRight("100", 13) + "  " + "VASARA" + std::string(17, ' '));
    EXPECT_EQ(text[0].substr(38), rightIn("10", 10) + rightIn("4", 10) + rightIn("6", 10) +
                                      rightIn("100", 10) + rightIn("40", 10) + rightIn("60", 10));
    EXPECT_EQ(text[1].substr(38), rightIn("0", 10) + rightIn("4", 10) + rightIn("-4", 10) +
                                      rightIn("0", 10) + rightIn("40", 10) + rightIn("-40", 10));
    EXPECT_EQ(total(text), std::string(38, ' ') + rightIn("10", 10) + rightIn("8", 10) +
                               rightIn("2", 10) + rightIn("100", 10) + rightIn("80", 10) +
                               rightIn("20", 10));
}

TEST_F(StatisticsTest, TheYearComparisonCountsARecordOfBothPassesInEach) {
    // A period longer than a year: its first days are also the year-earlier days of its end.
    from = kDay - 400;
    to = kDay;
    sale("100", 3, 12.40).eventTime = kDay - 390;
    sale("200", 5, 12.40);
    const std::vector<std::string> text = run(139);
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ(text[0].substr(38, 30), rightIn("3", 10) + rightIn("3", 10) + rightIn("0", 10));
    // No earlier line: the differences are the period's own figures.
    EXPECT_EQ(text[1].substr(38), rightIn("5", 10) + rightIn("0", 10) + rightIn("5", 10) +
                                      rightIn("50", 10) + rightIn("0", 10) + rightIn("50", 10));
}

TEST_F(StatisticsTest, TheProductExportListsEveryProductSold) {
    sale("100", 1, 12.40);
    sale("200", 1, 12.40);
    t.app.form<RowConditionsDialog>(*t).kysytxt[24].setText("SAHA");
    const std::vector<std::string> text = run(144, {9});
    // One blank line for the one product printed; the total line names the file written.
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[0], std::string(98, ' '));
    EXPECT_EQ(text[1], std::string(98, ' '));
    EXPECT_EQ(text[2], std::string(98, '-'));
    EXPECT_EQ(text[3], core::padRight("Tiedot viety tiedostoon: " + t->workFolder + "ZAD.DAT", 98));
    EXPECT_EQ(text[4], std::string(98, '='));
    const std::string summer = core::padRight("KESÄ"_w, 25);
    EXPECT_EQ(
        exportLines("ZAD.DAT"),
        (std::vector<std::string>{
            core::padRight("KENGÄT"_w, 25) + "\t" + summer + "\t" + core::padRight("100", 13) +
                "\t" + core::padRight("VASARA", 25) + "\t1\t10,00",
            core::padRight("SUKAT", 25) + "\t" + summer + "\t" + core::padRight("200", 13) + "\t" +
                core::padRight("SAHA", 25) + "\t1\t10,00"}));
}

// The product export's figures by bytes: the quantity in its shortest form and the net value in
// two decimals, both in the desktop's decimal sign, the line ended by CR LF.
TEST_F(StatisticsTest, TheProductExportFiguresByBytes) {
    struct Case {
        const char* quantity;
        const char* net;
        char separator;
        std::string line;
    };
    const std::string names = "G\tC\tP\tN\t";
    for (const Case& c : {Case{"1", "10", ',', names + "1\t10,00\r\n"},
                          Case{"2.5", "-0.3", ',', names + "2,5\t-0,30\r\n"},
                          Case{"0.0001", "10.0049", ',', names + "0,0001\t10,00\r\n"},
                          Case{"-3", "10.0051", ',', names + "-3\t10,01\r\n"},
                          Case{"120000.25", "1234567.8", '.', names + "120000.25\t1234567.80\r\n"},
                          Case{"0", "0", ',', names + "0\t0,00\r\n"}}) {
        SCOPED_TRACE(c.line);
        t->systemDecimalSeparator = c.separator;
        t->reportEngine.currentAggregate = {};
        t->reportEngine.currentAggregate.quantity = testing_support::money(c.quantity);
        t->reportEngine.currentAggregate.netValue = testing_support::money(c.net);
        StatisticsExport file(*t, 144);
        file.addProductSales(names);
        ASSERT_EQ(file.put(), t->workFolder + "ZAD.DAT");
        EXPECT_EQ(testing_support::readBytes(t->workFolder + "ZAD.DAT"), c.line);
    }
}

// The customer export by bytes: every field followed by a TAB, the figures in the desktop's
// decimal sign, the balance with its sign reversed.
TEST_F(StatisticsTest, TheCustomerExportLineByBytes) {
    data.info(kAalto).discountPercent = 12.5F;
    data.info(kAalto).notesText = "HUOM";
    data.keyRecord(kAalto).amount = testing_support::money("-1234.5");
    sale("100", 1, 12.40, 24, 0, kAalto);
    run(71);
    const std::string blank40(40, ' ');
    const std::string expected =
        core::padRight("KANTA", 25) + "\t" + core::padRight("000001", 25) + "\t" +
        core::padRight("AALTO ANNA", 40) + "\t" + core::padRight("KATU 1", 40) + "\t" + blank40 +
        "\t" + blank40 + "\t" + core::padRight("HUOM", 40) + "\t" + blank40 + "\t" + blank40 +
        "\t" + blank40 + "\t" + "12,50\t" + "   1234,50\t" + "\r\n";
    // Berg is passive and the other customers have no address: one line.
    EXPECT_EQ(testing_support::readBytes(t->workFolder + "ASI-TIE.DAT"), expected);
}

// The sums of the bonus list and of the product sales against the test's own sums of the sales.
TEST_F(StatisticsTest, TheExportSumsMatchTheSales) {
    t->reportEngine.givenBonusPercent = {"2.5"};
    struct Sold {
        const char* code;
        Currency quantity;
        Currency price;
        int32_t party;
    };
    const auto amount = [](const char* text) { return Currency::parse(text).value(); };
    const std::vector<Sold> sales = {{"100", amount("3"), amount("10.00"), kAalto},
                                     {"200", amount("1.5"), amount("4.20"), kAalto},
                                     {"100", amount("2"), amount("7.35"), kTukku},
                                     {"200", amount("4"), amount("1.05"), kCustomerHeader}};
    Currency sold;
    Currency soldToParties;
    int voucher = 1;
    for (const Sold& s : sales) {
        sale(s.code, s.quantity.toDouble(), s.price.toDouble(), 0, 0, s.party,
             "00000" + std::to_string(voucher++));
        const Currency value = platform::times(s.quantity, s.price);
        sold += value;
        if (s.party != kCustomerHeader) soldToParties += value;
    }
    // A field of a line, the decimal comma read as a point.
    const auto figure = [](const std::string& line, std::size_t field) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < field; ++n) at = line.find('\t', at) + 1;
        std::string text = line.substr(at, line.find('\t', at) - at);
        std::replace(text.begin(), text.end(), ',', '.');
        return Currency::parse(text).value_or(Currency{});
    };
    run(144);
    Currency exported;
    for (const std::string& line : exportLines("ZAD.DAT")) exported += figure(line, 5);
    EXPECT_EQ(exported, sold);
    run(83);
    Currency purchases;
    Currency bonus;
    for (const std::string& line : exportLines("ASI-BON.DAT")) {
        purchases += figure(line, 6);
        bonus += figure(line, 7);
        EXPECT_EQ(figure(line, 9), figure(line, 6));
        EXPECT_EQ(figure(line, 10), figure(line, 7));
    }
    EXPECT_EQ(purchases, soldToParties);
    // 2.5 % of 36.30 and of 14.70, each rounded to the cent.
    EXPECT_EQ(bonus, testing_support::money("0.91") + testing_support::money("0.37"));
}

// A folder laid at the export's work name goes aside as it is and is named to the user; the
// report ends in order and the export is written.
TEST_F(StatisticsTest, AFolderAtTheExportsWorkNameGoesAsideNamedAndTheExportIsWritten) {
    sale("100", 1, 12.40);
    open();
    testing_support::writeBytes(t->workFolder + "ZAD.DAT", "EDELLINEN\r\n");
    std::filesystem::create_directory(t->workFolder + "ZAD.DAT.uusi");
    const std::size_t shownBefore = t.boxes.shown().size();
    const std::vector<std::string> text = run(144);
    EXPECT_NE(testing_support::readBytes(t->workFolder + "ZAD.DAT"), "EDELLINEN\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(t->workFolder + "ZAD.DAT.uusi.VIALLINEN"));
    ASSERT_EQ(t.boxes.shown().size(), shownBefore + 1);
    EXPECT_NE(t.boxes.shown().back().prompt.find(t->workFolder + "ZAD.DAT.uusi.VIALLINEN"),
              std::string::npos);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.back(), std::string(98, '='));
}

// Killed at any write of the run, the export holds the earlier file or the whole new one, and the
// next start needs nothing done by hand.
TEST_F(StatisticsTest, TheProductExportIsWholeOrAsBeforeWhereverTheRunDies) {
    sale("100", 1, 12.40);
    sale("200", 2, 5.00);
    open();
    testing_support::writeBytes(t->workFolder + "ZAD.DAT", "EDELLINEN\r\n");
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            run(144);
        },
        [&] { return true; }, [](const std::string& name) { return name == "ZAD.DAT"; });
    EXPECT_GT(table.points, 2);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

TEST_F(StatisticsTest, AddressLabelsTwoToARowForEveryCustomerWithAnAddress) {
    sale("100", 1, 12.40, 24, 0, kAalto);
    const std::vector<std::string> text = run(54);
    // Customers A*, AALTO, BERG (passive, listed in 54) and the one without an address: the
    // header key and the last have no address text; AALTO and BERG share a label row.
    ASSERT_EQ(text.size(), 7u);
    EXPECT_EQ(text[0], core::padRight("AALTO ANNA", 40) + std::string(15, ' ') +
                           core::padRight("BERG BO", 43));
    EXPECT_EQ(text[1].substr(0, 6), "KATU 1");
    EXPECT_EQ(text[6], std::string(98, '-'));

    // A single party is printed on the left.
    const std::vector<std::string> one = run(54, {1}, {limitKey('A', kAalto)});
    ASSERT_GE(one.size(), 7u);
    EXPECT_EQ(one[0], core::padRight("AALTO ANNA", 98));
    EXPECT_EQ(one[6], std::string(98, '-'));
}

TEST_F(StatisticsTest, PartyListingsAndExportsOfSuppliers) {
    sale("200", 1, 12.40);
    // Without limits the passive supplier is left out; so is the header key without an address.
    std::vector<std::string> text = run(72);
    EXPECT_EQ(text.front().substr(0, 5), "TUKKU");
    EXPECT_EQ(text.back(), std::string(98, '-'));
    auto exports = exportLines("TOI-TIE.DAT");
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].substr(0, 52),
              core::padRight("TUKUT", 25) + "\t" + core::padRight("TUKKU", 25) + "\t");
    // The supplier box chooses the passive one.
    text = run(72, {2}, {limitKey('H', kVanha)});
    EXPECT_EQ(text.front().substr(0, 5), "VANHA");
    exports = exportLines("TOI-TIE.DAT");
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].substr(0, 52),
              core::padRight("TUKUT", 25) + "\t" + core::padRight("VANHA", 25) + "\t");
}

// Which parties a party report lists, by its limit test and the passive flag.
TEST_F(StatisticsTest, PartyRowsByLimitsAndPassiveFlag) {
    sale("100", 1, 12.40, 24, 0, kAalto);
    sale("100", 1, 12.40, 24, 0, kBerg);
    sale("200", 1, 12.40, 24, 0, kAalto);
    const auto names = [&](int16_t number, const std::set<int>& boxes,
                           const std::set<std::string>& chosen) {
        std::vector<std::string> found;
        // The first word of the name after the party's number.
        for (const std::string& line : rows(number, boxes, chosen)) {
            const std::string name = line.substr(15, 25);
            found.push_back(name.substr(0, name.find_first_of(" \xA0")));
        }
        return found;
    };
    using Names = std::vector<std::string>;
    struct Case {
        int16_t number;
        std::set<int> boxes;
        std::set<std::string> chosen;
        Names listed;
    };
    const std::string berg = limitKey('A', kBerg);
    for (const Case& c : {
             Case{18, {}, {}, {"AALTO", "BERG"}},
             Case{133, {}, {}, {"AALTO"}},
             Case{18, {1}, {berg}, {"BERG"}},
             Case{133, {1}, {berg}, {"BERG"}},
             // The group box drops the passive customer; a product box limits no party.
             Case{133, {7}, {limitKey('C', kRegulars)}, {"AALTO"}},
             Case{133, {5}, {"T100"}, {"AALTO", "BERG"}},
             Case{31, {}, {}, {"TUKKU", "VANHA"}},
             Case{135, {}, {}, {"TUKKU"}},
             Case{135, {2}, {limitKey('H', kTukku)}, {"TUKKU"}},
             Case{135, {2}, {limitKey('H', kVanha)}, {"VANHA"}},
         }) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(names(c.number, c.boxes, c.chosen), c.listed);
    }
}

TEST_F(StatisticsTest, VanishedRecordsKeepTheirFiguresUnderPlaceholders) {
    sale("100", 1, 12.40, 24, 0, kAalto);
    sale("999", 2, 12.40, 24, 0, 999).userCode = "XYZ";
    std::vector<std::string> text = rows(15);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[1].substr(0, 50), core::padRight("999", 13) + "  " + kDots + rightIn("2", 10));
    text = rows(17);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].substr(0, 40), "ABC" + std::string(12, ' ') + core::padRight("ANNA AHO", 25));
    EXPECT_EQ(text[1].substr(0, 50), "XYZ" + std::string(12, ' ') + kDots + rightIn("2", 10));
    // A party the register lacks never takes the name of the party read before it.
    text = rows(18);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[1].substr(0, 50),
              std::string(30, '.') + std::string(10, ' ') + rightIn("2", 10));
}

TEST_F(StatisticsTest, MarginAtTodaysPricesWhenAsked) {
    sale("100", 1, 12.40, 24, 5.00);
    sale("999", 1, 12.40, 24, 5.00);
    struct Case {
        const char* costing;  // "Katelaskenta"
        const char* variant;  // "Sovitus"
        const char* name;
        bool asked;
    };
    for (const Case& c :
         {Case{"kysy", "", "KATE TUOTTEITTAIN", true},
          Case{"", "zuzediz", "KATE TUOTTEITTAIN", true},
          Case{"kysy", "", "kate tuotteittain", false}, Case{"", "", "KATE TUOTTEITTAIN", false}}) {
        SCOPED_TRACE(c.name);
        t->registry.set("Asiakas", "Katelaskenta", c.costing);
        t->installationVariant = platform::upperCase(c.variant);
        const std::size_t before = t.boxes.shown().size();
        if (c.asked) t.boxes.queueAnswer(ui::kAnswerYes);
        const std::vector<std::string> text = run(15, {}, {}, c.name);
        const bool asked = t.boxes.shown().size() > before;
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_EQ(t.boxes.shown().back().prompt, " Lasketaanko kate nykyhinnoin? ");
            EXPECT_EQ(t.boxes.shown().back().title, " Kysymys");
        }
        // Net 10.00: cost 6.00 at today's price, else the line's 5.00; a product gone keeps its
        // own.
        EXPECT_EQ(text[0].substr(60, 10), rightIn(asked ? "4" : "5", 10));
        EXPECT_EQ(text[1].substr(60, 10), rightIn("5", 10));
    }
}

TEST_F(StatisticsTest, RowKeysOfTheLine) {
    open();
    core::LogRecord& line = t->reportEngine.journalLogRecord;
    struct Case {
        int16_t number;
        int32_t party;
        const char* lineNumber;
        std::optional<std::string> key;
    };
    const std::string ten(10, '\x01');
    for (const Case& c : {
             Case{15, kAalto, "001", core::padRight("100", 13)},
             Case{132, kAalto, "001", ten + "ABC"},
             Case{18, kAalto, "001", "0000000000007"},
             Case{54, 0, "001", "0000000000000"},
             Case{19, kAalto, "001", "0000000000005"},
             Case{138, kAalto, "001", "0000000000006"},
             Case{57, kAalto, "001", "0000000000010"},
             Case{61, kAalto, "001", "0000000000003"},
             Case{136, kAalto, "001", "0000000000004"},
             Case{96, kAalto, "001", "0000000000524"},
             Case{83, kAalto, "001", "0000000000007"},
             Case{83, kCustomerHeader, "001", std::nullopt},
             Case{83, 0, "001", std::nullopt},
             Case{83, 999, "001", std::nullopt},
             Case{121, kTukku, "000", "0000000000004"},
             Case{121, kTukku, "001", std::nullopt},
             Case{121, kAalto, "000", std::nullopt},
             Case{121, 999, "000", std::nullopt},
         }) {
        SCOPED_TRACE(c.number);
        line = sale("100", 1, 12.40, 24, 0, c.party);
        line.lineNumber = c.lineNumber;
        LineProducts lineProducts;
        platform::FixedString<13> key;
        const bool keyed = statisticsRowKey(*t, c.number, line, lineProducts, key);
        EXPECT_EQ(keyed ? std::optional<std::string>(key.str()) : std::nullopt, c.key);
        // The bonus keeps the VAT in the net value.
        EXPECT_EQ(line.attribute, c.number == 83 && c.key ? 0 : 24);
    }
}

// The group per VAT rate: the product's group in eleven digits and the line's rate in two; a
// rate outside two digits (a damaged line) keeps the printed form cut to the key's 13 places.
TEST_F(StatisticsTest, GroupAndVatKeysAtEveryWidthOfTheRate) {
    open();
    struct Case {
        int16_t vat;
        const char* key;
    };
    for (const Case& c :
         {Case{0, "0000000000500"}, Case{9, "0000000000509"}, Case{24, "0000000000524"},
          Case{99, "0000000000599"}, Case{100, "0000000000510"}, Case{-1, "00000000005-1"}}) {
        core::LogRecord line = sale("100", 1, 12.40, c.vat, 0, kAalto);
        LineProducts lineProducts;
        platform::FixedString<13> key;
        ASSERT_TRUE(statisticsRowKey(*t, 96, line, lineProducts, key)) << c.vat;
        EXPECT_EQ(key.str(), c.key) << c.vat;
    }
}

// The group of the same key at every width of the group's record number, up to the largest a
// record number holds.
TEST_F(StatisticsTest, GroupAndVatKeysAtEveryWidthOfTheGroup) {
    struct Case {
        int32_t group;
        int16_t vat;
        const char* key;
    };
    const Case cases[] = {{0, 0, "0000000000000"},          {1, 24, "0000000000124"},
                          {10, 5, "0000000001005"},         {12345678, 14, "0001234567814"},
                          {999999999, 99, "0099999999999"}, {2147483647, 24, "0214748364724"}};
    for (std::size_t n = 0; n < std::size(cases); ++n)
        data.product("G" + std::to_string(n), "RYHMÄ"_w).groupKeyRecord = cases[n].group;
    open();
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        core::LogRecord line = sale("G" + std::to_string(n), 1, 1, cases[n].vat);
        LineProducts lineProducts;
        platform::FixedString<13> key;
        ASSERT_TRUE(statisticsRowKey(*t, 96, line, lineProducts, key)) << cases[n].group;
        EXPECT_EQ(key.str(), cases[n].key) << cases[n].group;
    }
}

TEST_F(StatisticsTest, RowPercentages) {
    struct Case {
        double costedNet, cost, list, gross, net, allNet, allCostedNet, allCost;
        const char* margin;
        const char* discount;
        const char* share;
        const char* marginShare;
    };
    for (const Case& c : {
             Case{24.1935, 15, 12, 10, 24.1935, 48.387, 24.1935, 15, "  38.0", "  16.7", "  50.0",
                  " 100.0"},
             // Nothing to divide by.
             Case{0, 0, 0, 10, 10, 0, 0, 0, "   @.@", "   @.@", "   @.@", "   @.@"},
             // Exactly 100 % shows; beyond it a margin or discount does not, a share does.
             Case{10, 0, 10, 0, 30, 20, 10, 5, " 100.0", " 100.0", " 150.0", " 200.0"},
             Case{10, 25, 10, 25, 10, 10, 10, 0, "   @.@", "   @.@", " 100.0", "-150.0"},
             // 324 of 25921 is 1.2499518 %, to four decimals 1.2500: shown once rounded, 1.2.
             Case{25921, 25597, 25921, 25597, 324, 25921, 25921, 25597, "   1.2", "   1.2",
                  "   1.2", " 100.0"},
         }) {
        SCOPED_TRACE(c.margin);
        auto& engine = t->reportEngine;
        engine.run.noPercentText = "   @.@";
        engine.currentAggregate = {};
        engine.currentAggregate.costedNetValue = Currency::fromDouble(c.costedNet);
        engine.currentAggregate.costValue = Currency::fromDouble(c.cost);
        engine.currentAggregate.listValue = Currency::fromDouble(c.list);
        engine.currentAggregate.grossValue = Currency::fromDouble(c.gross);
        engine.currentAggregate.netValue = Currency::fromDouble(c.net);
        engine.aggregateTotals = {};
        engine.aggregateTotals.netValue = Currency::fromDouble(c.allNet);
        engine.aggregateTotals.costedNetValue = Currency::fromDouble(c.allCostedNet);
        engine.aggregateTotals.costValue = Currency::fromDouble(c.allCost);
        computeRowPercentages(*t);
        EXPECT_EQ(engine.run.marginPercentText, c.margin);
        EXPECT_EQ(engine.run.discountPercentText, c.discount);
        EXPECT_EQ(engine.run.sharePercentText, c.share);
        EXPECT_EQ(engine.run.marginSharePercentText, c.marginShare);
    }
}

}  // namespace
}  // namespace reports::engine
