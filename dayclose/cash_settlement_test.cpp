/*
 * Runs the till's cash settlement over journals built from records here and written to a temporary
 * folder, then compares the composed lines with written-out text. The CashSettlement fixture
 * writes the registers and sets the clock to 18:30 on 5 March 2024; a test then writes a journal
 * and a day marker, composes, and reads the lines back. The Reprint fixture builds on it with a
 * customer balance, and its period or voucher choice takes the marker's place. Several tests
 * compose more than once on one till, so state set for one run stays for the next unless the test
 * resets it.
 */
#include "dayclose/cash_settlement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/date_format.h"
#include "core/kassa_window.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "dayclose/dayclose_state.h"
#include "dayclose/settlement_file.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/log_selection_record.h"
#include "reports/report_catalogue.h"
#include "reports/report_pick_list.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "reports/voucher_chooser.h"
#include "tests/support/money.h"
#include "tests/support/progress_watcher.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/settlement_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_choice.h"

namespace dayclose {
namespace {

using core::LogRecord;
using platform::Currency;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::bytesOf;
using testing_support::cents;
using testing_support::TestTill;
using testing_support::writeBytes;
using K = reports::DayTotalKind;
using namespace platform::literals;

// A whole day number: at() adds a fraction of a day to it, and the reprint periods step by whole
// days from it, so kDay - 3 is 2 March.
const double kDay = platform::dayNumber(2024, 3, 5);

double at(int hour, int minute) {
    return kDay + platform::timeFraction(hour, minute, 0);
}

// The till defaults to 01, the one being settled. A record given another id lets a test check that
// the other till's events stay out of the settlement.
LogRecord record(char type, double time, const std::string& tillId = "01") {
    LogRecord r;
    r.recordType = std::string(1, type);
    r.eventTime = time;
    r.storeId = "01";
    r.tillId = tillId;
    r.userCode = "ABC";
    return r;
}

// As the user log writes its events: a log-out, and the end of a session left open, name their
// user in the line number too.
LogRecord session(char type, const std::string& user, double time,
                  const std::string& tillId = "01") {
    LogRecord r = record(type, time, tillId);
    r.userCode = user;
    if (type == '6' || type == '7') r.lineNumber = user;
    return r;
}

// Price and quantity go in separately and the sale is worth their product: 10.00 x 2 gives the
// 20.00 of the expected rows. The same quantity at the 4.00 in amount5 gives the 8.00 by which the
// goods flows go down.
LogRecord saleLine(double time, int64_t priceCents, int64_t quantity) {
    LogRecord r = record('M', time);
    r.voucherNumber = "000123";
    r.lineNumber = "001";
    r.itemCode = "A1";
    r.amount2 = cents(priceCents);
    r.amount3 = Currency::fromUnits(quantity);
    r.amount4 = Currency::fromUnits(10);
    r.amount5 = cents(400);
    r.attribute = 24;
    r.accountEventKind = 1;  // the voucher's payment code: cash
    return r;
}

// The payment of the voucher that saleLine writes, tied to it by the same voucher number. The
// total is not worked out from the lines, so the caller has to pass what they add up to, or a
// rounded sum where a rounding is wanted.
LogRecord cashClosing(double time, int64_t totalCents) {
    LogRecord r = record('A', time);
    r.voucherNumber = "000123";
    r.lineNumber = "002";
    r.amount2 = cents(totalCents);
    r.amount4 = cents(totalCents);
    r.attribute = 1;
    return r;
}

class CashSettlement : public testing::Test {
  protected:
    CashSettlement() {
        testing_support::RegisterDataSet data;
        data.person("ABC", "ANNA AHO");
        // This name has 29 characters, more than the 20 columns an event row has left after its
        // time, so the row shows it cut before the hyphen. No person is added for the code XYZ,
        // which is why that takeover gives no event row.
        data.person("DEF", "PENTTI PITKÄNIMINEN-HYVÄRINEN"_w);
        auto& product = data.product("A1", "VASARA");
        product.vatPercent = 24;
        // The stock as it stands after the day: 8 at 4.00 is the closing stock of 32.00, and the
        // settlement works back over the 8.00 sold to an opening stock of 40.00.
        product.stockQuantity = Currency::fromUnits(8);
        product.averagePrice = cents(400);
        data.write(t.folder->path());
        t->storeRecord.storeId = "01";
        // The blanks around the name must not shift it: the expected heading has the bare eight
        // characters centred in 38 columns, with 15 blanks on either side.
        t->shopHeader1 = "  RAUTA OY  ";
        t->shopHeader2 = "Kauppakatu 1";
        t->currentModule = 'A';
        // Fixes the closing line and the transaction time, one minute after the last record of
        // smallDay.
        t.clock->set(at(18, 30));
    }

    // The records are written back to back, so a record's number is its place in the vector
    // counted from 1. Day markers, voucher ranges and lastEventRecord in these tests all count
    // that way. manageDataFiles is called once the new journal is on disk.
    void writeJournal(const std::vector<LogRecord>& journal) {
        std::string bytes;
        for (const auto& r : journal) bytes += bytesOf(r);
        writeBytes(t.folder->file("DALMO.004"), bytes);
        core::manageDataFiles(*t, 0);
    }
    // The text goes in unchanged, line end included, so that a test can also write markers that
    // are no number.
    void writeMarker(const std::string& text) { writeBytes(t.folder->file("DALMO.01@"), text); }

    std::vector<std::string> lines() { return testing_support::settlementLines(t); }

    TestTill t;
};

// The day: ANNA AHO opens the till, sells two hammers for cash, another till's user logs in, a
// person since removed takes the till over, ANNA AHO closes it; the last record is the closing's
// own log-out.
std::vector<LogRecord> smallDay() {
    // With marker 2 the sums come from records 3 to 9, while the event rows begin with record 2
    // itself, the 08:00 log-in. Records 5, 6 and 9 give no event row.
    return {
        session('1', "ABC", at(7, 0)),         // 1: before the day
        session('3', "ABC", at(8, 0)),         // 2: the marker's record
        saleLine(at(9, 15), 1'000, 2),         // 3
        cashClosing(at(9, 15), 2'000),         // 4
        session('3', "DEF", at(10, 0), "02"),  // 5: another till
        session('4', "XYZ", at(11, 0)),        // 6: removed since
        session('4', "DEF", at(12, 5)),        // 7
        session('6', "ABC", at(17, 59)),       // 8
        session('6', "DEF", at(18, 29)),       // 9: the closing's log-out
    };
}

// Lines of the settlement as written out here: "ä" and "ö" as the till's own text.
std::vector<std::string> text(std::initializer_list<const char*> rows) {
    std::vector<std::string> out;
    for (const char* row : rows) out.push_back(platform::toWindows1252(row));
    return out;
}

// The first list is taken by value and the copy is extended, so joining to kHeading leaves that
// shared constant as it was for the next test.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The 08:00:00 is the time of journal record 2, so this heading fits smallDay closed with marker
// 2; marker 0 would put 07:00:00 there.
const std::vector<std::string> kHeading = text({
    "                                      ",
    "               RAUTA OY               ",
    "             Kauppakatu 1             ",
    "                                      ",
    " ************************************ ",
    " KASSA 01 LASKETTU  05.03.24 08:00:00",
    " ************************************ ",
});

// The twelve rows are also used alone, as the tail of a settlement whose start differs. The 17:59
// log-out shows as the till's closing instead of a user's name, and the last time is the clock's,
// not a record's.
const std::vector<std::string> kEventsAndEnd = text({
    "                                      ",
    "                                      ",
    "          TAPAHTUMAT KIRJASI          ",
    " ------------------------------------ ",
    " 05.03 08:00:00 - ANNA AHO            ",
    " 05.03 12:05:00 - PENTTI PITKÄNIMINEN ",
    " 05.03 17:59:00 - KASSA SULJETTUNA    ",
    " ------------------------------------ ",
    "                                      ",
    " ************************************ ",
    " PÄIVÄ PÄÄTETTY     05.03.24 18:30:00",
    " ************************************ ",
});

// The count columns show 1 although two hammers are sold. The VAT row splits 20.00 into 20.00 /
// 1.24 = 16.129, shown as 16.13, and the remaining 3.87. The cash sales row comes twice with the
// same sum, once under the product sales and once under the settlement.
TEST_F(CashSettlement, TheDayCloseOfASmallDayInTheFullForm) {
    writeJournal(smallDay());
    writeMarker("2\r\n");
    EXPECT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
    // clang-format off
    const std::vector<std::string> body = text({
        "                                      ",
        " TAVARAVIRRAT       RIV        SUMMAT ",
        " ==================================== ",
        " Tavarantulot         0          0.00",
        " Inventoinnit         0          0.00",
        " Myyntikäyttö         1         -8.00",
        " ------------------------------------ ",
        " Alkuvarastot         1         40.00",
        " Muutos (+/-)         1         -8.00",
        " Loppuvarasto         1         32.00",
        " ------------------------------------ ",
        "                                      ",
        " TUOTEMYYNNIT       KPL        SUMMAT ",
        " ==================================== ",
        " Käteismyynti         1         20.00",
        "                                      ",
        " ALV-%----------VEROTON------VERO-EUR",
        " 24               16.13          3.87",
        " ------------------------------------ ",
        "                                      ",
        " KASSATILITYS       KPL        SUMMAT ",
        " ==================================== ",
        " Käteismyynti         1         20.00",
        " ------------------------------------ ",
        " Käteismaksut         1         20.00",
        " Pankkikortit         0          0.00",
        " Luottokortit         0          0.00",
        " ------------------------------------ ",
    });
    // clang-format on
    EXPECT_THAT(lines(), ElementsAreArray(join(join(kHeading, body), kEventsAndEnd)));
    EXPECT_EQ(t->dayclose.settlementStartTime, "05.03.24 08:00:00");
    EXPECT_EQ(t->transactionTime, at(18, 30));
    // In this form the account table stays empty; the bookkeeping form of the same day leaves four
    // balances in it.
    EXPECT_TRUE(t->dayclose.accountTotals.empty());
    // The receipt window stands where the day close shows the settlement.
    const core::KassaWindow& kassa = core::kassaWindow(*t);
    EXPECT_EQ(std::vector({kassa.left(), kassa.top(), kassa.width(), kassa.height()}),
              std::vector({2280, 120, 4800, 5280}));
    EXPECT_EQ(std::vector({kassa.piFrame.left(), kassa.piFrame.top(), kassa.piFrame.height(),
                           kassa.Picture2.height()}),
              std::vector({0, 0, 5280, 4800}));
}

// Prices of three decimals: 22 x 3.392 and 1.43 make 76.054, paid 76.05, the voucher stored to
// the cent as the sale's total shows it. The fraction of a cent is one rounding: no matching
// difference of 0.00 beside it, cash sales and payments agree to the cent, the postings are whole
// cents and sum to 0, and the settlement file gets no line of 0.00.
TEST_F(CashSettlement, ThreeDecimalPricesRoundOnceAndPostWholeCents) {
    // The builder takes whole cents, so the price of 3.392 is set on the next line in raw units of
    // 1/10,000, replacing the 0 passed here.
    LogRecord discounted = saleLine(at(9, 15), 0, 22);
    discounted.amount2 = Currency::fromRaw(33'920);
    LogRecord second = saleLine(at(9, 15), 143, 1);
    second.lineNumber = "002";
    LogRecord closing = cashClosing(at(9, 15), 7'605);
    closing.lineNumber = "003";
    writeJournal({session('3', "ABC", at(8, 0)), discounted, second, closing,
                  session('6', "ABC", at(18, 29))});
    writeMarker("1");
    // Both forms are composed from the same journal on one till, so the second run also has to
    // come out right after what the first one left. The full form is checked by its rows and the
    // rounding total, the bookkeeping form by its postings.
    for (const bool bookkeeping : {false, true}) {
        SCOPED_TRACE(bookkeeping);
        t->registry.set("Tilit", "TilitysTiedosto", bookkeeping ? "TILITYS.DAT" : "");
        ASSERT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
        const std::vector<std::string> shown = lines();
        // The list holds Windows-1252 text, so the beginning looked for is converted first; an "ä"
        // in UTF-8 would not match.
        const auto starting = [&shown](const std::string& text) {
            return std::count_if(shown.begin(), shown.end(), [&](const std::string& line) {
                return line.starts_with(platform::toWindows1252(text));
            });
        };
        EXPECT_EQ(starting(" Täsmäytysero"), 0);
        if (!bookkeeping) {
            EXPECT_EQ(starting(" Käteismyynti         1         76.05"), 2);
            EXPECT_EQ(starting(" Käteismaksut         1         76.05"), 1);
            // The one rounding: the product sales' fraction.
            EXPECT_EQ(t->reportEngine.dayTotals[K::roundings].amount, Currency::fromRaw(40));
            continue;
        }
        // The sum alone would not prove whole cents, since fractions of opposite sign cancel out.
        // That is why the loop first compares each balance with its own rounded value.
        Currency sum;
        for (const auto& account : t->dayclose.accountTotals) {
            EXPECT_EQ(account.balance, roundToCents(account.balance)) << account.accountName.str();
            sum += account.balance;
        }
        EXPECT_EQ(sum, Currency());
        const SettlementBatch batch = composeSettlementFile(*t);
        // Without this check an empty file would pass the two searches below. They look for both
        // signs, as a zero amount could be written with either.
        EXPECT_NE(batch.lines.bytes, "");
        EXPECT_EQ(batch.lines.bytes.find("+00000000000"), std::string::npos);
        EXPECT_EQ(batch.lines.bytes.find("-00000000000"), std::string::npos);
    }
}

TEST_F(CashSettlement, TheDayCloseInTheBookkeepingFormPostsTheDay) {
    writeJournal(smallDay());
    writeMarker("2");
    t->registry.set("Tilit", "TilitysTiedosto", "TILITYS.DAT");
    // A "B" day close (till 02 running) has no goods flows either way.
    t->currentModule = 'B';
    EXPECT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
    // clang-format off
    const std::vector<std::string> body = text({
        "                                      ",
        " KASSATILITYS       KPL        SUMMAT ",
        " ==================================== ",
        " Käteismaksut         1         20.00",
        " ------------------------------------ ",
        "                                      ",
        " KIRJANPITOON                  SUMMAT ",
        " ==================================== ",
        " Per Käteismaksut               20.00",
        " Per Vston muutos                8.00",
        " ------------------------------------ ",
        " An  Myynti (24%)               20.00",
        " An  Tuotevarasto                8.00",
        " ==================================== ",
    });
    // clang-format on
    EXPECT_THAT(lines(), ElementsAreArray(join(join(kHeading, body), kEventsAndEnd)));
    // The "Per" rows and the "An" rows both come to 28.00, being 20.00 of sales and 8.00 of stock,
    // and leave four accounts with a balance. The stock change is posted even though the goods
    // flows are not shown.
    EXPECT_EQ(std::count_if(t->dayclose.accountTotals.begin(), t->dayclose.accountTotals.end(),
                            [](const auto& account) { return account.balance != Currency(); }),
              4);
}

TEST_F(CashSettlement, AMarkerThatNamesNoDayStopsTheDayCloseBeforeAnyLine) {
    writeJournal(smallDay());
    // The journal has 9 records, so 10 is the first count beyond it, and 99999999999 does not fit
    // in 32 bits. The 2 in "2.5" would be a valid marker by itself, so reading must not simply
    // stop at the point.
    const char* const refused[] = {"", "  \r\n", "abc", "-3", "12x", "2.5", "10", "99999999999"};
    for (const char* marker : refused) {
        SCOPED_TRACE(marker);
        // Emptied for each marker, so that the size check below counts the message of this run
        // alone.
        t.boxes.clear();
        writeMarker(marker);
        // A row put in beforehand shows that a refusal also clears the list. Without it the check
        // for an empty list would pass even if the function returned before touching it.
        t.app.form<reports::ReportWindow>(*t).raplistc.addItem("left from before");
        EXPECT_FALSE(composeCashSettlement(*t, kDayCloseSettlement));
        EXPECT_THAT(lines(), IsEmpty());
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_THAT(t.boxes.shown()[0].prompt, testing::HasSubstr("DALMO.01@"));
    }
    // A marker file that is not there is refused like one that cannot be used.
    platform::deleteFile(t.folder->file("DALMO.01@"));
    EXPECT_FALSE(composeCashSettlement(*t, kDayCloseSettlement));
    EXPECT_THAT(lines(), IsEmpty());

    // A day begun on an empty journal starts at the first record.
    writeMarker("0\r\n");
    EXPECT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
    EXPECT_EQ(t->dayclose.settlementStartTime, "05.03.24 07:00:00");
    EXPECT_EQ(t->reportEngine.dayTotals[K::saleVouchers].count, Currency::fromUnits(1));
    const std::vector<std::string> fromTheFirst = lines();
    // Marker 0 brings in record 1 as well. Its 07:00 becomes the start time, but it adds no event
    // row, so the tail is the same as with marker 2.
    EXPECT_THAT(std::vector(fromTheFirst.end() - 12, fromTheFirst.end()),
                ElementsAreArray(kEventsAndEnd));

    // A marker at the journal's end, the till's sales closed by its log-out before it: a day with
    // nothing in it. (With those sales unsettled the journal would not agree with the marker.)
    std::vector<LogRecord> closed = smallDay();
    // Index 7 is record 8, the 17:59 log-out. The marker then equals the journal's count of 9, so
    // no record follows it, and the start time is that of record 9 itself.
    closed[7].attribute = core::kDayClosedMark;
    writeJournal(closed);
    writeMarker("9");
    EXPECT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
    EXPECT_EQ(t->dayclose.settlementStartTime, "05.03.24 18:29:00");
    // The tail is counted from the end: a blank row and the three rows of the closing frame come
    // last, which makes the events' lower rule the fifth row from the end.
    const std::vector<std::string> all = lines();
    EXPECT_EQ(std::count(all.begin(), all.end(),
                         platform::toWindows1252(" Käteismyynti         0          0.00")),
              2);
    // The two rules of the events with nothing between them.
    EXPECT_EQ(all[all.size() - 5], " ------------------------------------ ");
    EXPECT_EQ(all[all.size() - 6], " ------------------------------------ ");
    EXPECT_EQ(all[all.size() - 7], "          TAPAHTUMAT KIRJASI          ");
}

// A reprint from the report window: its period, and a customer whose receivable of 50.00 arose
// in record 4, so that the receivables show where the reprinted stretch starts and ends.
class Reprint : public CashSettlement {
  protected:
    Reprint() {
        testing_support::RegisterDataSet data;
        data.person("ABC", "ANNA AHO");
        core::KeyRecord& customer = data.key("AASIAKAS");
        // A receivable is a negative balance on the customer's record: -50.00 here shows as 50.00
        // in the rows. Record 4 is the cash closing of smallDay.
        customer.amount = cents(-5'000);
        customer.lastEventRecord = 4;
        // The product the day's lines sell, at their VAT percent.
        data.product("A1", "VASARA").vatPercent = 24;
        data.write(t.folder->path());
        writeJournal(smallDay());
        t->currentModule = '3';
    }

    // The window holds a date as text and as a day number, and both are set, field 0 for the start
    // and field 1 for the end. The arguments should be whole days, as the cast drops a time of
    // day.
    void setPeriod(double from, double to) {
        auto& window = t.app.form<reports::ReportWindow>(*t);
        window.pvmin[0].setText(core::formatDateLong(from));
        window.setChosenDay(0, static_cast<int>(from));
        window.pvmin[1].setText(core::formatDateLong(to));
        window.setChosenDay(1, static_cast<int>(to));
    }

    // The receivables' line of the customers at the start, "" without the section.
    std::string receivablesAtStart() {
        for (const std::string& line : lines()) {
            if (line.starts_with(" Saatavat alk")) return line;
        }
        return "";
    }
};

TEST_F(Reprint, StartsAndEndsWithTheVoucherOrThePeriod) {
    const std::string star = " ************************************ ";
    const std::string blank(38, ' ');
    // The count in the receivables row depends on where record 4 lies: 0 when it is inside the
    // stretch, as in records 3 to 4, and 1 when it is before the start, as in a stretch at record
    // 9. A stretch that ends before record 4 has no such row. A voucher ends with two blank rows,
    // a period with a closing frame after them.
    const struct {
        const char* why;
        const char* voucher;  // "" for the period
        double from;
        double to;
        std::string opening;
        std::string atStart;  // the receivables' first balance line, "" for none
        std::vector<std::string> ending;
    } cases[] = {
        {"one voucher: its records 3 to 4",
         " M000123          00000003 00000004",
         kDay,
         kDay,
         " KOONTIKUITTI TOSITTEESTA NRO M000123",
         testing_support::totalRow(" Saatavat alk", 0, "50.00"),
         {blank, blank}},
        {"a voucher range before the journal is taken from record 1",
         " M000001          00000000 00000000",
         kDay,
         kDay,
         " KOONTIKUITTI TOSITTEESTA NRO M000001",
         "",
         {blank, blank}},
        {"a period ending today closes at the time of the run",
         "",
         kDay,
         kDay,
         " KIRJAT AVATTU    05.03.2024 00:00:00",
         testing_support::totalRow(" Saatavat alk", 0, "50.00"),
         {blank, blank, star, " KIRJAT KIINNI    05.03.2024 18:30:00", star}},
        {"a period ending before the journal closes at midnight",
         "",
         kDay - 3,
         kDay - 1,
         " KIRJAT AVATTU    02.03.2024 00:00:00",
         "",
         {blank, blank, star, " KIRJAT KIINNI    04.03.2024 24:00:00", star}},
        {"a period after the journal starts and ends at its last record",
         "",
         kDay + 1,
         kDay + 2,
         " KIRJAT AVATTU    06.03.2024 00:00:00",
         testing_support::totalRow(" Saatavat alk", 1, "50.00"),
         {blank, blank, star, " KIRJAT KIINNI    07.03.2024 24:00:00", star}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto& chooser = t.app.form<reports::VoucherChooser>(*t);
        // A voucher left chosen by an earlier case would be reprinted in place of the period, so
        // the choice is dropped first and made again where the case names one.
        chooser.forgetChoice();
        if (*c.voucher != '\0') testing_support::chooseVoucher(t, c.voucher);
        setPeriod(c.from, c.to);
        // The sections change these totals, and no selection pass runs here to rebuild them, so
        // they are cleared to keep one case from adding to the next.
        t->reportEngine.dayTotals = {};
        EXPECT_TRUE(composeCashSettlement(*t, kReprintSettlement));
        const std::vector<std::string> all = lines();
        // An assertion that ends the test, because the indexes and end iterators below would run
        // outside a shorter list. Even the ending of two rows requires 10 rows in all, so index 8
        // exists.
        ASSERT_GT(all.size(), 7u + c.ending.size());
        EXPECT_EQ(all[5], c.opening);
        EXPECT_EQ(all[6], star);
        EXPECT_EQ(receivablesAtStart(), c.atStart);
        EXPECT_THAT(std::vector(all.end() - static_cast<long>(c.ending.size()), all.end()),
                    ElementsAreArray(c.ending));
        // Goods flows are shown whatever the module.
        EXPECT_EQ(all[8], " TAVARAVIRRAT       RIV        SUMMAT ");
        // The start time belongs to the day close, and none of the five reprints may set it.
        EXPECT_EQ(t->dayclose.settlementStartTime, "");
    }
}

TEST_F(Reprint, TickedLimitsReplaceTheLastBlankLineWithTheLimitSummary) {
    setPeriod(kDay, kDay);
    auto& window = t.app.form<reports::ReportWindow>(*t);
    // Three ticked boxes account for the three blocks expected below, and the grey box must add
    // none. Of the two selections, R000003 turns up without its letter and T100 in no row.
    for (int box : {9, 3, 0}) window.setLimitBoxQuietly(box, 1);
    window.setLimitBoxQuietly(5, 2);  // grey: not ticked
    t->reportEngine.limitSelection.add("R000003");
    t->reportEngine.limitSelection.add("T100");
    t->reports.rowDetailMode = 1;
    t.app.form<reports::RowConditionsDialog>(*t).kysytxt[reports::kRowSearchText].setText("VASARA");
    // The summary as the window showed it last: its header part and a block that goes.
    for (int row = 0; row < 9; ++row) window.raplista.addItem("heading " + std::to_string(row));
    // The tenth row, just after the nine of the header part. It is absent from the expected rows,
    // which shows that the blocks are composed anew and not copied from the window.
    window.raplista.addItem(" VANHA RIVI");
    EXPECT_TRUE(composeCashSettlement(*t, kReprintSettlement));
    const std::vector<std::string> all = lines();
    const std::string dashes = " ------------------------------------ ";
    const std::string star = " ************************************ ";
    // An empty row separates the blocks, but the last one runs straight into the closing frame. A
    // block with nothing to list still has its heading and rule.
    const std::vector<std::string> expected = {
        dashes,
        std::string(38, ' '),
        platform::toWindows1252(" RAJAUKSENA ON SEURAAVAT MYYJÄT"),
        dashes,
        "",
        platform::toWindows1252(" RAJAUKSENA ON SEURAAVAT TUOTERYHMÄT"),
        dashes,
        // No key register in this data set: the number alone.
        " 000003" + std::string(30, ' '),
        "",
        " RAJAUKSENA ON SEURAAVAT RIVITIEDOT",
        dashes,
        " Hakuteksti:  VASARA",
        star,
        " KIRJAT KIINNI    05.03.2024 18:30:00",
        star,
    };
    EXPECT_THAT(std::vector(all.end() - 15, all.end()), ElementsAreArray(expected));
}

TEST_F(Reprint, TheProductSalesRoundingGoesToTheRoundings) {
    setPeriod(kDay, kDay);
    // Held by reference, so the checks after the call see the amounts as the sections changed
    // them. They are filled in by hand because a reprint starts from totals that are already
    // built.
    auto& totals = t->reportEngine.dayTotals;
    totals[K::saleVouchers] = {Currency::fromUnits(1), Currency::fromRaw(500'040)};  // 50.004
    totals[K::productSales].amount = Currency::fromRaw(499'960);                     // 49.996
    totals[K::roundings].amount = cents(1);
    totals[K::cashPayments] = {Currency::fromUnits(1), cents(5'000)};
    EXPECT_TRUE(composeCashSettlement(*t, kReprintSettlement));
    EXPECT_EQ(totals[K::saleVouchers].amount, cents(5'000));
    EXPECT_EQ(totals[K::productSales].amount, cents(5'000));
    // 0.01 and the product sales' -0.004 of rounding.
    EXPECT_EQ(totals[K::roundings].amount, Currency::fromRaw(60));
    // The total keeps its third decimal, 0.006, while the row is rounded for showing: 0.014
    // becomes 0.01.
    const std::vector<std::string> all = lines();
    // The matching difference 50.00 - 49.996 + 0.01 is shown to the cent.
    EXPECT_NE(std::find(all.begin(), all.end(),
                        platform::toWindows1252(" Täsmäytysero                    0.01")),
              all.end());
}

// The goods flows of a settlement, from their head to the closing stock.
std::vector<std::string> goodsFlows(const std::vector<std::string>& settlement) {
    const auto head =
        std::find_if(settlement.begin(), settlement.end(),
                     [](const std::string& line) { return line.starts_with(" TAVARAVIRRAT"); });
    const auto end = std::find_if(head, settlement.end(), [](const std::string& line) {
        return line.starts_with(" Loppuvarasto");
    });
    // With no head row the second search starts at the end and stays there, so this one test
    // covers either row missing. Otherwise end + 1 takes in the closing stock row itself.
    if (end == settlement.end()) return {};
    return {head, end + 1};
}

// The settlement reprints of the shipped catalogue, run from the report window over the day that
// was closed: the stock they show is the one the day close printed, whichever payments each of
// them details.
TEST_F(CashSettlement, TheReprintsShowTheGoodsFlowsTheDayClosePrinted) {
    std::filesystem::copy_file(testing_support::resourceFolder() + reports::kReportCatalogueName,
                               t->programFolder + reports::kReportCatalogueName);
    writeJournal(smallDay());
    writeMarker("2\r\n");
    ASSERT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
    const std::vector<std::string> closed = goodsFlows(lines());
    // An empty section here would let the comparisons below pass for reports that print no goods
    // flows at all.
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back(), testing_support::totalRow(" Loppuvarasto", 1, "32.00"));

    t->currentModule = '3';
    // The report run reaches the settlement through this hook, so the real function is put in; the
    // module switch is replaced by one that does nothing.
    t.hooks.composeCashSettlement = composeCashSettlement;
    t.hooks.switchModule = [](core::Till&, int16_t) {};
    core::mainWindow(*t).show();
    auto& window = t.app.form<reports::ReportWindow>(*t);
    window.show();
    for (const int16_t number : {58, 97, 98}) {
        SCOPED_TRACE(number);
        const auto definition = reports::findReportByNumber(*t, number);
        ASSERT_TRUE(definition.has_value());
        // The report is chosen by its name and its first record's number together, before rappo is
        // called.
        window.akoodi3.setText(definition->definition.reportName.str());
        window.setChosenReportRecord(reports::threeDigits(definition->firstRecord));
        window.rappo(*t);
        for (const int field : {0, 1}) {
            window.pvmin[field].setText(core::formatDateLong(kDay));
            window.setChosenDay(field, static_cast<int>(kDay));
        }
        reports::runReport(*t);
        const auto text = core::readTextLines(*t, t->workFolder + "DALMO.txt");
        ASSERT_TRUE(text.has_value());
        std::vector<std::string> printed;
        // The settlement starts after 29 leading characters, which are cut off. substr throws for
        // a row shorter than that, so blank rows must be padded too. Trailing blanks are trimmed
        // on both sides, so only the visible text is compared.
        for (const std::string& line : *text)
            printed.push_back(platform::trimRight(line.substr(29)));
        std::vector<std::string> expected;
        for (const std::string& line : closed) expected.push_back(platform::trimRight(line));
        EXPECT_THAT(goodsFlows(printed), ElementsAreArray(expected));
        reports::rapexit(*t, 1);
    }
}

TEST_F(Reprint, ACancelledBreakdownLeavesNothingToPrintWhileTheDayCloseGoesThrough) {
    std::vector<LogRecord> journal;
    std::string selection;
    // The times step by 1e-5 of a day, about 0.86 seconds, so the 200 lines stay in order and
    // within three minutes after 09:00. The selection lists the same record numbers, 1 to 200, for
    // the reprint to go through.
    for (int32_t i = 1; i <= 200; ++i) {
        journal.push_back(saleLine(at(9, 0) + i * 1e-5, 1'000, 1));
        selection += bytesOf(reports::LogSelectionRecord{i});
    }
    writeJournal(journal);
    writeBytes(t.folder->file("DALMOTAP.TMP"), selection);
    t->registry.set("Tilit", "Tiliöinti"_w, "On");
    t->registry.set("Tilit", "MyyntiErittely", "TUOTERYHMÄ"_w);
    std::vector<int16_t> jobs;
    t.hooks.switchModule = [&jobs](core::Till&, int16_t job) { jobs.push_back(job); };
    setPeriod(kDay, kDay);
    auto& window = t.app.form<reports::ReportWindow>(*t);
    window.pbframe.setVisible(true);
    // The cancel flag is raised from inside the run once the bar reaches 40, so the breakdown is
    // stopped partway, with lines already composed that have to be discarded.
    testing_support::watchProgress(t, [&] {
        if (window.PB.value() >= 40) t->reportEngine.reportCancelled = -1;
    });

    EXPECT_FALSE(composeCashSettlement(*t, kReprintSettlement));
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_THAT(jobs, testing::ElementsAre(core::kReportsJob));

    t->currentModule = 'A';
    // Raised again before the day close, which must ignore it: 200 lines at 10.00 still add up to
    // the full 2,000.00.
    t->reportEngine.reportCancelled = -1;
    writeMarker("0");
    EXPECT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
    EXPECT_EQ(lines().back(), " ************************************ ");
    EXPECT_EQ(t->reportEngine.dayTotals[K::productSales].amount, cents(200'000));
}

}  // namespace
}  // namespace dayclose
