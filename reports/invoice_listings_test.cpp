/*
 * Checks report 82, which lists invoice files of the data folder by due date, and reports 79 and
 * 80, which join invoice postings of the journal with those files. Invoice files, postings and
 * sorterStatus have to be set before run is called. During report 82 the launcher's onStart
 * handler plays the sorting program: it checks how it was started and sorts DALMO.txt in place if
 * sorterStatus is 0. Expected lines come from openLine and postingLine, which lay the fields out
 * in fixed columns.
 */
#include "reports/engine/invoice_listings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "companions/line_sort.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "invoicing/invoice_document_record.h"
#include "platform/text.h"
#include "reports/engine/report_limits.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::kListingBlank;
using testing_support::kListingDoubleRule;
using testing_support::kListingRule;
using testing_support::money;
using testing_support::StartedCompanion;

// Customers added after the fixture's suppliers.
enum : int32_t {
    // These are record numbers, so they must follow the order of the data.key calls in the
    // constructor. A key added between them would make the group and limit settings point at other
    // customers.
    kInvoiceCustomerHeader = 5,  // A*
    kInvoiceAalto,               // A000001 "AALTO ANNA", regulars
    kInvoiceBerg,                // A000002 "BERG BO", regulars, passive
    kInvoiceRegulars,            // CKANTA
};

// The period of the fixture's report window: 5.3.2023 to 10.3.2023.
constexpr const char* kFirstDue = "05.03.2023";
// Both ends belong to the period: invoices due on either day are listed, those due on 04.03 or
// 11.03 are not.
constexpr const char* kLastDue = "10.03.2023";

// Fields hold the raw text of the file's records, which lets a test store a date or code that is
// not valid. The braces in the tests fill them by position.
struct InvoiceFields {
    std::string number;
    std::string date = "01.03.2023";
    std::string due;
    std::string total;
    std::string code;
    std::string nameLine;
    int records = invoicing::kDocumentHeaderRecords + 2;
};

class InvoiceListingTest : public testing_support::JournalListingTest {
  protected:
    InvoiceListingTest() {
        data.key("A*");
        data.key("A000001", "AALTO ANNA\r\nKATU 1");
        data.key("A000002", "BERG BO\r\nTIE 2").passiveFlag = "1";
        data.key("CKANTA");
        for (const int32_t n : {kInvoiceAalto, kInvoiceBerg})
            data.info(n).groupRecordNumber = kInvoiceRegulars;
        // The sort key is the first 25 characters of a line: the due date in 16 and the number in
        // 9, as in openLine. The date is written year first, so plain text order is date order.
        // The checks here run only when the program is started.
        t.launcher.onStart = [this](const StartedCompanion& started) {
            EXPECT_EQ(started.program.filename(), "DAL00.EXE");
            EXPECT_EQ(started.argument, "001025" + t->workFolder);
            EXPECT_EQ(started.style, platform::WindowStyle::MinimisedNoFocus);
            // With a status other than 0 the file stays as the report wrote it, which is how a
            // failed sort is played.
            t.launcher.exitStatus = sorterStatus;
            if (sorterStatus == 0) companions::sortFileLines(t->workFolder + "DALMO.txt", 1, 25);
        };
    }

    // An invoice file of the data folder: the header records the listings read, the rest blank.
    void invoice(const std::string& fileName, const InvoiceFields& fields) {
        // All records start blank, so those a test does not fill still take their place in the
        // file.
        std::vector<std::string> records(static_cast<std::size_t>(fields.records),
                                         invoicing::documentRecord(""));
        // Record numbers count from 1, hence the n - 1 when they index the vector.
        const std::map<int32_t, std::string> header = {{2, fields.number}, {4, fields.date},
                                                       {8, fields.due},    {10, fields.total},
                                                       {13, fields.code},  {14, fields.nameLine}};
        for (const auto& [n, text] : header) {
            // A short file simply lacks its later records: with 10 records, the code in 13 and the
            // name in 14 are never written.
            if (n <= fields.records)
                records[static_cast<std::size_t>(n - 1)] = invoicing::documentRecord(text);
        }
        std::string bytes;
        for (const std::string& record : records) bytes += record;
        testing_support::writeBytes(t->dataFolder + fileName, bytes);
    }

    // The line report 82 writes for an invoice listed: its total text from the 5th character.
    static std::string openLine(const std::string& isoDue, const std::string& number,
                                const std::string& date, const std::string& code,
                                const std::string& name, const std::string& totalText) {
        // The fields before the total take 16 + 9 + 13 + 15 + 1 + 30 = 84 characters. Dropping the
        // first four characters of the total removes its currency mark, so totalText must have at
        // least four.
        return core::padRight(core::padRight(isoDue, 16) + core::padRight(number, 9) +
                                  core::padRight(date, 13) + core::padRight(code, 15) + " " +
                                  core::padRight(name, 30) + totalText.substr(4),
                              98);
    }

    // The invoice lines of a body: up to its first blank line.
    static std::vector<std::string> invoiceLines(const std::vector<std::string>& body) {
        // A body without a blank line is returned whole.
        std::vector<std::string> lines;
        for (const std::string& line : body) {
            if (line == kListingBlank) break;
            lines.push_back(line);
        }
        return lines;
    }

    // Read when the sorter starts, so a test sets it before run.
    int sorterStatus = 0;
};

TEST_F(InvoiceListingTest, OpenInvoicesInThePeriodSortedByDueDateWithTheirTotal) {
    // In folder order (case ignored) the lines would come 1001, 1002, ...; the sorter orders them
    // by due date, then number.
    invoice("1001.lku",
            {"1001", "01.03.2023", kLastDue, "EUR       50.00", "000001", "AALTO ANNA"});
    // The spaces before the code are stored on purpose; the listing shows it without them.
    invoice("1002.LKU",
            {"1002", "01.03.2023", kFirstDue, "EUR      120.40", "  000002", "BERG BO"});
    // One day before the period, as 1004 is one day after it.
    invoice("1003.lku", {"1003", "02.03.2023", "04.03.2023", "EUR       10.00", "000001", "AALTO"});
    invoice("1004.lku", {"1004", "02.03.2023", "11.03.2023", "EUR       20.00", "000001", "AALTO"});
    // Due within the period like 1002, yet not listed: the file name, with K- before the number,
    // is what sets it apart.
    invoice("K-1005.lku", {"1005", "02.03.2023", kFirstDue, "EUR       30.00", "000001", "AALTO"});
    // The extension counts in mixed case too. The code ABC is listed as three dots, and the MK
    // total is listed converted.
    invoice("1006.Lku", {"1006", "03.03.2023", "07.03.2023", "MK       595.95", "ABC", "VANHA"});
    // Short of the name and code: the missing records read blank.
    invoice("1007.lku", {"1007", "03.03.2023", kFirstDue, "EUR        1.10", "", "", 10});
    const std::vector<std::string> body = run(82, "00000000");
    // 595.95 MK at the stored rate 1 / 5.94573 are 100.23 euros.
    const std::string oldTotal = "MK  " + core::formatAmount(money("100.23"), 12);
    EXPECT_THAT(
        invoiceLines(body),
        ::testing::ElementsAre(
            openLine("2023-03-05", "1002", "01.03.2023", "000002", "BERG BO", "EUR      120.40"),
            openLine("2023-03-05", "1007", "03.03.2023", "", "", "EUR        1.10"),
            openLine("2023-03-07", "1006", "03.03.2023", "...", "VANHA", oldTotal),
            openLine("2023-03-10", "1001", "01.03.2023", "000001", "AALTO ANNA",
                     "EUR       50.00")));
    // The total the test sums itself over the invoices listed.
    const Currency total = money("120.40") + money("1.10") + money("100.23") + money("50.00");
    // Four invoice lines put the blank row at index 4 and the total at 6; the size is asserted
    // first because the rows are then read by index.
    ASSERT_GE(body.size(), 8u);
    EXPECT_EQ(body[4], kListingBlank);
    EXPECT_EQ(body[5], kListingDoubleRule);
    // The total is 120.40 + 1.10 + 100.23 + 50.00 = 271.73, so the old currency enters it
    // converted. 77 + 8 + 13 characters fill the row to 98.
    EXPECT_EQ(
        body[6],
        core::padRight(std::string(77, ' ') + "YHTEENSÄ"_w + core::formatAmount(total, 13), 98));
    EXPECT_EQ(body[7], kListingDoubleRule);
    EXPECT_THAT(boxPrompts(), ::testing::IsEmpty());
}

TEST_F(InvoiceListingTest, InvoicesWithoutADueDateAreLeftOutAndNamedOnce) {
    // The form is right, but February has no 31st day.
    invoice("2001.lku", {"2001", "01.03.2023", "31.02.2023", "EUR 5.00", "000001", "AALTO"});
    // A real day, refused because the day and month lack their leading zeros.
    invoice("2002.lku", {"2002", "01.03.2023", "7.3.2023", "EUR 6.00", "000001", "AALTO"});
    invoice("2003.lku", {"2003", "01.03.2023", kFirstDue, "EUR 7.00", "000001", "AALTO"});
    const std::vector<std::string> lines = invoiceLines(run(82, "00000000"));
    ASSERT_EQ(lines.size(), 1u);
    // The number follows the due date's 16 columns.
    EXPECT_EQ(lines[0].substr(16, 4), "2003");
    EXPECT_THAT(boxPrompts(),
                ::testing::ElementsAre("Eräpäivä ei ole kelvollinen, laskut jätettiin pois: "_w
                                       "2001.lku, 2002.lku"));
}

TEST_F(InvoiceListingTest, DueDatesInTheCalendarForm) {
    struct Case {
        const char* due;
        const char* iso;
    };
    // A due date needs two digits, two digits and four digits with dots between, and must exist:
    // 29.02 passes in 2024, a leap year, and fails in 2023. "1.3.2023" with two spaces has the
    // right length of ten but its dots in the wrong places. A refused date gives an empty string.
    for (const Case& c :
         {Case{"05.03.2023", "2023-03-05"}, Case{"29.02.2024", "2024-02-29"},
          Case{"29.02.2023", ""}, Case{"00.01.2023", ""}, Case{"01.13.2023", ""},
          Case{"1.3.2023  ", ""}, Case{"05-03-2023", ""}, Case{"", ""}, Case{"aa.bb.cccc", ""}}) {
        EXPECT_EQ(isoDueDate(c.due), c.iso) << c.due;
    }
}

// Which invoices the customer limits pass: none ticked lists every invoice, passive customer or
// not; a ticked customer or group box tests the invoice's customer, and one the key index lacks
// fails.
TEST_F(InvoiceListingTest, CustomerLimitsDecideByTheInvoicesCustomer) {
    invoice("3001.lku", {"3001", "01.03.2023", kFirstDue, "EUR 1.00", "000001", "AALTO"});
    invoice("3002.lku", {"3002", "01.03.2023", kFirstDue, "EUR 2.00", "000002", "BERG"});
    invoice("3003.lku", {"3003", "01.03.2023", kFirstDue, "EUR 3.00", "999999", "UNKNOWN"});
    invoice("3004.lku", {"3004", "01.03.2023", kFirstDue, "EUR 4.00", "X1", "LETTERS"});
    struct Case {
        const char* name;
        std::set<int> boxes;
        std::set<std::string> chosen;
        std::vector<std::string> numbers;
    };
    // Box 3 leaves the listing unlimited. A passive customer passes when chosen by name but not
    // through the group, so BERG appears in one case and not in the other, though both customers
    // belong to the group. Customer 999999 and the code X1 are listed only while no customer or
    // group limit applies.
    const std::vector<Case> cases = {
        {"no limits", {}, {}, {"3001", "3002", "3003", "3004"}},
        {"only another box", {3}, {}, {"3001", "3002", "3003", "3004"}},
        {"customer chosen", {1}, {limitKey('A', kInvoiceAalto)}, {"3001"}},
        {"passive customer chosen", {1}, {limitKey('A', kInvoiceBerg)}, {"3002"}},
        {"group chosen: not the passive one", {7}, {limitKey('C', kInvoiceRegulars)}, {"3001"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> numbers;
        for (const std::string& line : invoiceLines(run(82, "00000000", c.boxes, c.chosen)))
            numbers.push_back(platform::trim(line.substr(16, 9)));
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

TEST_F(InvoiceListingTest, ASorterThatFailsLeavesTheLinesUnsortedAndSaysSo) {
    // The later due date goes to the first file, so sorted lines would come out in the opposite
    // order and the test can tell the two apart.
    invoice("4001.lku", {"4001", "01.03.2023", kLastDue, "EUR 1.00", "000001", "AALTO"});
    invoice("4002.lku", {"4002", "01.03.2023", kFirstDue, "EUR 2.00", "000001", "AALTO"});
    const std::string message =
        "Laskujen lajittelu ei onnistunut: ohjelma DAL00.EXE ei päättynyt normaalisti. "
        "Laskut näkyvät lajittelemattomina."_w;
    // The first round has a sorter that starts and ends with status 1, the second one that does
    // not start at all. Both must give the same lines and the same message.
    for (const bool starts : {true, false}) {
        sorterStatus = 1;
        t.launcher.companionsStart = starts;
        const std::vector<std::string> body = run(82, "00000000");
        const std::vector<std::string> lines = invoiceLines(body);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].substr(16, 4), "4001");
        // Two invoice lines, a blank and a double rule come before the total, hence index 4.
        EXPECT_EQ(lines[1].substr(16, 4), "4002");
        // The common end follows the total whole.
        EXPECT_EQ(body[4], core::padRight(std::string(77, ' ') + "YHTEENSÄ"_w +
                                              core::formatAmount(money("3"), 13),
                                          98));
        // One message is expected in each round, naming the program and saying that the lines are
        // unsorted.
        EXPECT_THAT(boxPrompts(), ::testing::ElementsAre(message)) << starts;
        EXPECT_EQ(t.boxes.shown().back().title, " VIRHETILANNE");
    }
}

// The invoice postings of the journal: closing records of invoice kinds, joined with their
// invoice files.
class InvoicePostingTest : public InvoiceListingTest {
  protected:
    // Adds a closing line of kind A. The returned reference lets a test alter the line further.
    core::LogRecord& posting(const std::string& stem, int16_t kind, int32_t customer,
                             const char* amount, double time = testing_support::kListingDay) {
        core::LogRecord& r = line('A', "", time);
        r.voucherNumber = "000001";
        r.lineNumber = "000";
        // A stem is split over two fields: "../5001" has seven characters and becomes "../500" and
        // "1". The report has to join them again to find the file or print the name.
        r.documentText = stem.substr(0, 6);
        r.itemCode = stem.size() > 6 ? stem.substr(6) : "";
        r.attribute = kind;
        r.keyRecordNumber = customer;
        r.amount4 = money(amount);
        return r;
    }

    // The customer field ends at 10 + 10 + 2 + 51 = 73, so the amount fills the 13 characters from
    // the 74th, where the test below reads it back.
    static std::string postingLine(const std::string& stem, const std::string& customer,
                                   const char* amount, const std::string& due) {
        return core::padRight(stem, 10) + core::formatDateLong(testing_support::kListingDay) +
               "  " + core::padRight(customer, 51) +
               core::formatIntegerOrGroupedAmount(money(amount), -13) + "  " +
               core::padRight(due, 10);
    }
};

TEST_F(InvoicePostingTest, PaidAndOpenInvoicesWithTheirTotals) {
    // The file's total of 1.00 differs from the posted amounts on purpose: reports 79 and 80 list
    // what the journal holds, and only the due date shown comes from here.
    invoice("5001.LKU", {"5001", "01.03.2023", "20.03.2023", "EUR 1.00", "000001", "AALTO ANNA"});
    posting("5001", 2, kInvoiceAalto, "1234.50");  // open
    posting("5002", 0, kInvoiceBerg, "20.00");     // paid: its file is gone; kind 0 is 2
    posting("5003", 6, kInvoiceAalto, "30.00");    // paid
    posting("5001", -2, kInvoiceAalto, "-4.50");   // the open invoice again, internal
    posting("5004", 1, kInvoiceAalto, "99.00");    // cash: not an invoice
    posting("../5001", 2, 0, "7.00");              // names no file; no customer
    const std::string aaltoOpen = core::padRight("000001", 15) + " " + "AALTO ANNA";
    // This text has 15 + 1 + 10 + 50 = 76 characters, more than the 51 of its field. The amount
    // column stays in place only if padRight cuts as well as pads.
    const std::string aaltoGone =
        core::padRight("000001", 15) + " AALTO ANNA" + std::string(50, ' ');
    const std::string bergGone = core::padRight("000002", 15) + " BERG BO" + std::string(50, ' ');
    const std::string nobody = std::string(15, ' ') + " " + std::string(50, ' ');

    struct Case {
        int16_t number;
        std::vector<std::string> lines;
        const char* total;
    };
    // Report 79 lists every invoice posting and leaves the due date blank where no file is found;
    // report 80 lists only those whose file is there. Lines keep the journal's order. The totals
    // are 1234.50 + 20.00 + 30.00 - 4.50 + 7.00 = 1287.00 and 1234.50 - 4.50 = 1230.00.
    const std::vector<Case> cases = {
        {79,
         {postingLine("5001", aaltoOpen, "1234.50", "20.03.2023"),
          postingLine("5002", bergGone, "20.00", ""), postingLine("5003", aaltoGone, "30.00", ""),
          postingLine("5001", aaltoOpen, "-4.50", "20.03.2023"),
          postingLine("../5001", nobody, "7.00", "")},
         "1287.00"},
        {80,
         {postingLine("5001", aaltoOpen, "1234.50", "20.03.2023"),
          postingLine("5001", aaltoOpen, "-4.50", "20.03.2023")},
         "1230.00"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> body = run(c.number, "00100000");
        // The four further rows are a blank, a rule, the total and a rule.
        ASSERT_EQ(body.size(), c.lines.size() + 4) << c.number;
        for (std::size_t n = 0; n < c.lines.size(); ++n) EXPECT_EQ(body[n], c.lines[n]) << c.number;
        // The test's own sum over the listed postings.
        Currency sum;
        // Text that does not parse counts as zero, so an amount in the wrong column shows up as a
        // wrong sum.
        for (const std::string& line : c.lines)
            sum += Currency::parse(platform::mid(line, 74, 13)).value_or(Currency{});
        EXPECT_EQ(sum, money(c.total));
        EXPECT_EQ(body[c.lines.size()], kListingBlank);
        EXPECT_EQ(body[c.lines.size() + 1], kListingRule);
        // 65 + 8 + 13 = 86, the column where the amounts above end, so the total stands right
        // under them.
        EXPECT_EQ(body[c.lines.size() + 2],
                  core::padRight(std::string(65, ' ') + "YHTEENSÄ"_w +
                                     core::formatIntegerOrGroupedAmount(money(c.total), -13),
                                 98));
        EXPECT_EQ(body[c.lines.size() + 3], kListingRule);
    }
}

// Thirty days on, the posting is outside the report window. Unlike the inventory reports, which
// close with zero, this one then writes no rows at all.
TEST_F(InvoicePostingTest, AnEmptySelectionWritesNoBody) {
    posting("6001", 2, kInvoiceAalto, "10.00", testing_support::kListingDay + 30);
    EXPECT_THAT(run(79, "00100000"), ::testing::IsEmpty());
}

}  // namespace
}  // namespace reports::engine
