/*
 * Runs whole listing reports against a small made-up register and compares the text they write,
 * column by column. A test fills the data set and the journal in memory; the first run writes them
 * to a temporary folder, opens the files and shows the windows, and each run then sets the limit
 * boxes and chosen items, runs the report and returns its body from DALMO.txt. Some tests instead
 * call the engine's formatting and search functions directly after opening the files. Key record
 * numbers tie it all together: groups, chosen items, file names and status records refer to them.
 */
#include "reports/listing_report.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/register_lines.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/engine/report_text.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/progress_watcher.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace reports {
namespace {

using namespace platform::literals;
using engine::emptyLimitSelection;
using engine::formatPartyAddressFields;
using engine::formatRegisterPartyColumns;
using engine::isInPickupNoticeIndex;
using engine::writeAddressListEntry;
using platform::Currency;

// One byte, so it takes one column in the padded widths. It follows the name in the party columns
// and, unlike the blanks after it, is left in place when a line is trimmed.
const std::string kNbsp = "\xA0";

// Key record numbers of the fixture, in the order the keys are added.
enum : int32_t {
    // Record numbers count from 1 in the order of the data.key calls in the constructor, so a key
    // added or moved there shifts the numbers after it. The last one here is 15, and the first key
    // a test adds becomes record 16, a number several tests write out.
    kCustomerHeader = 1,
    kSupplierHeader,
    kCustomerGroupHeader,
    kSupplierGroupHeader,
    kRegulars,         // CKANTA
    kOthers,           // CMUUT
    kWholesalers,      // GTUKUT
    kAaaa,             // A000123 "Aaaa Bbbb", regulars, 12.5 %
    kThreeNames,       // A000124 "AAA BBB CCC", others
    kCompany,          // A000125 "AAA OYJ", regulars, passive
    kAbName,           // A000126 "AAA ABC", no group
    kTukku,            // HTUKKU "Tukku Oy", wholesalers
    kPassiveSupplier,  // HVANHA passive, wholesalers
    kProductGroup,     // RKENGÄT
    kProductClass,     // SKESÄ
};

// Holds the register in memory until open() writes it. What a test changes in data or journal
// after its first run or open() no longer reaches the files.
class ListingReportTest : public ::testing::Test {
  protected:
    ListingReportTest() {
        // Keeps the job number instead of switching module, so that a test can check where a run
        // led.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        testing_support::writeNumberedMessages(*t);
        data.key("A*");
        data.key("H*");
        data.key("C*");
        data.key("G*");
        data.key("CKANTA");
        data.key("CMUUT");
        data.key("GTUKUT");
        data.key("A000123", "Aaaa Bbbb\r\nKATU 1");
        data.info(kAaaa).groupRecordNumber = kRegulars;
        // Stored negative but listed without its sign, as 12.50 %.
        data.info(kAaaa).discountPercent = -12.5F;
        // Lower case on purpose: the register listing shows names in capitals, while the party
        // columns and the address lists keep them as written.
        data.key("A000124", "aaa bbb ccc");
        data.info(kThreeNames).groupRecordNumber = kOthers;
        data.key("A000125", "AAA OYJ").passiveFlag = "1";
        data.info(kCompany).groupRecordNumber = kRegulars;
        data.key("A000126", "AAA ABC");
        data.info(kAbName).groupRecordNumber = 0;
        data.key("HTUKKU", "Tukku Oy\r\nVARASTOTIE 2");
        data.info(kTukku).groupRecordNumber = kWholesalers;
        data.key("HVANHA", "Vanha Oy").passiveFlag = "1";
        data.info(kPassiveSupplier).groupRecordNumber = kWholesalers;
        data.key("RKENGÄT"_w);
        data.key("SKESÄ"_w);
        // The four header keys belong to no group, which is why the header line of the supplier
        // status listing shows puuttuu in the group column.
        for (int32_t n = kCustomerHeader; n <= kSupplierGroupHeader; ++n) {
            data.info(n).groupRecordNumber = 0;
        }
    }

    void open() {
        // The journal file gets at least one record, a blank one when the test gave none.
        if (journal.empty()) journal.push_back(core::LogRecord{});
        std::string bytes;
        for (const auto& record : journal) bytes += testing_support::bytesOf(record);
        data.write(t.folder->path());
        testing_support::writeBytes(t->dataFolder + "DALMO.004", bytes);
        // Comes after the register files and DALMO.004 are written, as the reports read them
        // through the slots opened here.
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        window().show();
        opened = true;
    }

    ReportWindow& window() { return reportWindow(*t); }

    // The body lines of the report: the report text after its six header lines.
    std::vector<std::string> run(int16_t number, const std::set<int>& boxes = {},
                                 const std::set<std::string>& chosen = {}) {
        if (!opened) open();
        // Sets all ten boxes, ticked or not, so that no tick of an earlier run stays on. The
        // chosen items are emptied for the same reason.
        for (int box = 0; box <= 9; ++box) window().pvc[box].setValue(boxes.contains(box) ? 1 : 0);
        emptyLimitSelection(*t);
        for (const std::string& key : chosen) t->reportEngine.limitSelection.add(key);
        t->reportEngine.reportInfo = {"OTSIKKO", core::padRight("RAPORTTI", 27), "0",
                                      std::to_string(number), ""};
        runReport(*t);
        rapexit(*t, 1);
        std::vector<std::string> text = *core::readTextLines(*t, t->workFolder + "DALMO.txt");
        // The bound of text.size() covers a report with fewer lines than its header, where erasing
        // six would run past the end; its body is then empty.
        text.erase(text.begin(), text.begin() + std::min<std::size_t>(6, text.size()));
        return text;
    }

    // The first 25 columns of the lines up to the first blank one, trimmed.
    static std::vector<std::string> names(const std::vector<std::string>& lines) {
        // Stopping at the first blank line leaves out the closing lines. A listing that found
        // nothing begins with its blank line and so gives an empty result.
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (platform::trim(line).empty()) break;
            found.push_back(platform::trimRight(line.substr(0, 25)));
        }
        return found;
    }

    // Fills the search field of the row conditions. The text stays there for later runs until it
    // is set again, and has an effect in a run that ticks box 9.
    void searchFor(const std::string& text) {
        t.app.form<RowConditionsDialog>(*t).kysytxt[24].setText(text);
    }

    testing_support::TestTill t;
    testing_support::RegisterDataSet data;
    // Record n of the file is element n - 1 here, and the links and lastEventRecord values in the
    // tests count from 1.
    std::vector<core::LogRecord> journal;
    std::vector<int16_t> jobs;
    bool opened = false;
};

TEST_F(ListingReportTest, RegisterLinesNamesAndGroups) {
    const std::vector<std::string> lines = run(8);
    // The names are the keys without their letter. 000125 is missing because it is passive and no
    // limit box is ticked.
    ASSERT_EQ(names(lines), (std::vector<std::string>{"*", "000123", "000124", "000126"}));
    // Surname first; a last word that is a company form or begins with one stays.
    EXPECT_EQ(lines[1], core::padRight("000123", 25) + " " + core::padRight("BBBB AAAA", 35) +
                            "  12.50 %   " + core::padRight("KANTA", 25));
    EXPECT_EQ(lines[2].substr(26, 35), core::padRight("CCC AAA BBB", 35));
    EXPECT_EQ(lines[2].substr(73), core::padRight("MUUT", 25));
    EXPECT_EQ(lines[3].substr(26, 35), core::padRight("AAA ABC", 35));
    // This customer has group record 0, and the listing says puuttuu in place of a group name.
    EXPECT_EQ(lines[3].substr(73), core::padRight("puuttuu", 25));
    EXPECT_EQ(lines[4], std::string(98, ' '));
    EXPECT_EQ(lines[5], std::string(98, '-'));
    EXPECT_EQ(lines.size(), 6u);

    // Any value of NimiSortti keeps the names as written; suppliers never turn.
    t->registry.set("Asiakas", "NimiSortti", "0");
    EXPECT_EQ(run(8)[1].substr(26, 35), core::padRight("AAAA BBBB", 35));
    const std::vector<std::string> suppliers = run(9);
    EXPECT_EQ(names(suppliers), (std::vector<std::string>{"*", "TUKKU"}));
    EXPECT_EQ(suppliers[1].substr(26, 47), core::padRight("TUKKU OY", 35) + "   0.00 %   ");
}

TEST_F(ListingReportTest, SurnameFirstAndTheCutAt35) {
    struct Case {
        const char* address;
        const char* listed;
    };
    // The name is cut to 35 characters before its last word is moved to the front. In the case
    // ending in EFGHIJ the cut leaves EF as the last word, and EF is what moves. In the last case
    // the cut leaves AB, which counts as a company form, so the name stays in order. ABC stays for
    // the same reason, as it begins with AB.
    const std::vector<Case> cases = {
        {"AAA BBB", "BBB AAA"},
        {"aaa bbb ccc", "CCC AAA BBB"},
        {"AAA OYJ", "AAA OYJ"},
        {"AAA ABC", "AAA ABC"},
        {"KONE KY\r\nTEOLLISUUSTIE 1", "KONE KY"},
        {"YKSI", "YKSI"},
        {"ABCDEFGHIJ KLMNOPQRST UVWXYZABCD EFGHIJ", "EF ABCDEFGHIJ KLMNOPQRST UVWXYZABCD"},
        {"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ", "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ AB"},
    };
    for (std::size_t n = 0; n < cases.size(); ++n)
        data.key("A90000" + std::to_string(n), cases[n].address);
    const std::vector<std::string> lines = run(8);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(cases[n].address);
        const std::string code = "90000" + std::to_string(n);
        // A marker no name can equal, so that a customer missing from the listing shows up in the
        // failure as such and not as a blank name.
        std::string found = "(not listed)";
        for (const auto& line : lines) {
            if (line.starts_with(code)) found = platform::trimRight(line.substr(26, 35));
        }
        EXPECT_EQ(found, cases[n].listed);
    }
}

TEST_F(ListingReportTest, SelectionByBoxesPassiveFlagAndChosenItems) {
    // The first 25 columns of a group line: no number, the name.
    const auto group = [](const std::string& name) {
        return "...            " + name + " " + kNbsp;
    };
    // The header of a group listing has 15 dots for a name, of which 10 fall within the 25 columns
    // that names() keeps.
    const std::string groupHeader = "*" + std::string(14, ' ') + std::string(10, '.');
    // A chosen item is the letter of its kind and the six-digit number of its key record, not the
    // key's code: A000008 is the customer 000123, record 8.
    struct Case {
        int16_t number;
        std::set<int> boxes;
        std::set<std::string> chosen;
        const char* search;
        std::vector<std::string> listed;
    };
    // Limits of two boxes must both hold: with customers 8, 9 and 10 and group 5 chosen, 000123
    // alone is left. The passive 000125 is listed when chosen by box 1 alone, but ticking its
    // group in box 7 drops it. A box of a kind the listing does not deal with, such as a product
    // group in a customer listing, leaves it empty. The header line appears without chosen items
    // and is gone once some are ticked. The search is case-sensitive and looks at the line as
    // listed, in capitals and with its code.
    const std::vector<Case> cases = {
        {8, {}, {}, "", {"*", "000123", "000124", "000126"}},
        // Only the row conditions: passive keys too, the search text decides; the minimum is no
        // bound in a register listing.
        {8, {9}, {}, "", {"*", "000123", "000124", "000125", "000126"}},
        {8, {9}, {}, "OYJ", {"000125"}},
        {8, {9}, {}, "oyj", {}},
        {8, {9}, {}, "000126", {"000126"}},
        {8, {1}, {"A000008", "A000010"}, "", {"000123", "000125"}},
        {8, {7}, {"C000005"}, "", {"000123"}},
        {8, {1, 7}, {"A000008", "A000009", "A000010", "C000005"}, "", {"000123"}},
        {8, {1, 9}, {"A000008", "A000009"}, "CCC", {"000124"}},
        {8, {3}, {"R000014"}, "", {}},
        {8, {2}, {"H000012"}, "", {}},
        {9, {}, {}, "", {"*", "TUKKU"}},
        {9, {2}, {"H000013"}, "", {"VANHA"}},
        {9, {8}, {"G000007"}, "", {"TUKKU"}},
        {53, {}, {}, "", {groupHeader, group("KANTA"), group("MUUT")}},
        {53, {7}, {"C000006"}, "", {group("MUUT")}},
        {53, {9}, {}, "KAN", {group("KANTA")}},
        {10, {1}, {"A000008"}, "", {}},
    };
    // Set once and left for the whole table, so it is present in the cases that tick box 9 as
    // well.
    t.app.form<RowConditionsDialog>(*t).kysytxt[25].setText("5");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + (c.search));
        searchFor(c.search);
        EXPECT_EQ(names(run(c.number, c.boxes, c.chosen)), c.listed);
    }
}

// The columns are made from listingKeyRecord alone, so the test sets its number and key by hand
// instead of running a report. They are 15 for the code and 25 for the name. A product group shows
// dots for the code and its own code as the name, and record number 0 gives dots in both columns
// even though the key is filled in.
TEST_F(ListingReportTest, PartyColumnsOfTheListingBuffers) {
    open();
    auto& listing = t->reportEngine.listing;
    struct Case {
        int32_t number;
        std::string key;
        std::string columns;
    };
    for (const Case& c : {
             Case{kAaaa, "A000123",
                  core::padRight("000123 ", 15) + core::padRight("Aaaa Bbbb" + kNbsp, 25)},
             Case{kProductGroup, "RKENGÄT"_w,
                  core::padRight("...", 15) + core::padRight("KENGÄT "_w + kNbsp, 25)},
             Case{0, "A000123",
                  core::padRight("...", 15) + std::string(15, '.') + std::string(10, ' ')},
         }) {
        SCOPED_TRACE(c.key);
        listing.listingKeyRecord.recordNumber = c.number;
        listing.listingKeyRecord.key = c.key;
        EXPECT_EQ(formatRegisterPartyColumns(*t), c.columns);
    }
}

// The three products cover both ends: group -5 and class 999 point outside the key table and must
// be passed over without disturbing the other counts. KENGÄT still gets 2, from products 100 and
// 101, and KESÄ gets 2, from 100 and 102.
TEST_F(ListingReportTest, MemberCountsSkipNumbersOutsideTheTable) {
    data.person("ABC", "ANNA AHO");
    auto& shoe = data.product("100", "KENKÄ"_w);
    shoe.groupKeyRecord = kProductGroup;
    shoe.classKeyRecord = kProductClass;
    auto& boot = data.product("101", "SAAPAS");
    boot.groupKeyRecord = kProductGroup;
    boot.classKeyRecord = 999;
    auto& odd = data.product("102", "OUTO");
    odd.groupKeyRecord = -5;
    odd.classKeyRecord = kProductClass;
    data.key("R*");
    // The first 56 columns of a group line: 15 for the code, 25 for the name and the count
    // right-aligned in 16.
    const std::string count2 = core::padRight("...", 15) + core::padRight("KENGÄT "_w + kNbsp, 25) +
                               std::string(15, ' ') + "2";
    const std::vector<std::string> groups = run(10);
    // The header R*, the one group, a blank line and the dashes.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0], core::padRight(core::padRight("* ", 15) + std::string(15, '.') +
                                            std::string(10, ' ') + std::string(15, ' ') + "0",
                                        98));
    EXPECT_EQ(groups[1], core::padRight(count2, 98));
    EXPECT_EQ(groups[3], std::string(98, '-'));
    // No S* header was added, so the class itself is on the first line.
    EXPECT_EQ(run(11)[0].substr(40, 16), std::string(15, ' ') + "2");
    // Group members from the information records: two of KANTA, one of MUUT.
    const std::vector<std::string> customerGroups = run(53);
    // Passive members count too: KANTA has 000123 and the passive 000125. The supplier group TUKUT
    // below likewise reaches 2 with the passive VANHA.
    EXPECT_EQ(
        customerGroups[1].substr(15),
        core::padRight(core::padRight("KANTA " + kNbsp, 25) + std::string(15, ' ') + "2", 83));
    EXPECT_EQ(customerGroups[2].substr(40, 16), std::string(15, ' ') + "1");
    const std::vector<std::string> supplierGroups = run(55);
    EXPECT_EQ(supplierGroups[1].substr(15, 41),
              core::padRight("TUKUT " + kNbsp, 25) + std::string(15, ' ') + "2");
}

// Checks that the listing works out what a customer owed at the chosen day, not what is owed now.
// It follows the customer's chain back from lastEventRecord and takes amount1 of the oldest event
// later than the day. For 000123 the chain is 4, 3, 2: record 3, a day after, gives 150, though
// the balance is 200 now and record 2, from before the day, holds 50. Debts are stored negative
// and listed positive.
TEST_F(ListingReportTest, BalancesAtTheChosenDay) {
    const double day = 40000;
    const auto record = [&](char type, double time, int32_t link, Currency amount1) {
        core::LogRecord r;
        r.recordType = std::string(1, type);
        r.eventTime = time;
        r.link = link;
        r.amount1 = amount1;
        journal.push_back(r);
    };
    record('M', day - 10, 0, {});
    record('A', day - 1, 0, Currency::fromUnits(-50));   // 2
    record('A', day + 1, 2, Currency::fromUnits(-150));  // 3
    record('M', day + 2, 3, {});                         // 4
    record('A', day + 3, 0, Currency::fromUnits(-20));   // 5
    record('A', day + 3, 0, {});                         // 6
    record('A', day + 3, 7, Currency::fromUnits(-1));    // 7, links upward
    // The credit limit is read from the free notes, in small or capital letters and with other
    // text around it. Here 150 owed against a limit of 100 brings the mark TILINYLITYS.
    data.info(kAaaa).notesText = "asiakas lr=100 muuta";
    data.keyRecord(kAaaa).amount = Currency::fromUnits(-200);
    data.keyRecord(kAaaa).lastEventRecord = 4;
    // This customer has no event to go back through, so the present balance, 30, is listed as it
    // is.
    data.keyRecord(kThreeNames).amount = Currency::fromUnits(-30);
    data.info(kThreeNames).notesText = "LR=10000";
    data.keyRecord(kCompany).lastEventRecord = 5;
    // Nothing owed at the day, though something is now.
    data.keyRecord(kAbName).amount = Currency::fromUnits(-99);
    // Record 6 holds zero, so nothing was owed at the day and the customer is left out of the
    // listing.
    data.keyRecord(kAbName).lastEventRecord = 6;
    // A chain whose link leads upwards ends after its first record.
    data.key("A000127", "Silmukka").amount = Currency::fromUnits(-5);
    // Record 16 is the customer just added. Event 7 links to itself, and following that link would
    // never end; the listing takes its amount, 1, and stops there.
    data.keyRecord(16).lastEventRecord = 7;
    open();
    window().setChosenDay(4, static_cast<int>(day));
    // Joins the bytes of four data files, so that a single comparison before and after the run
    // shows that the listing writes to none of them.
    const auto registers = [&] {
        std::string bytes;
        for (const char* name : {"DALMO.004", "DALMO.005", "DALMO.006", "DALMO.014"}) {
            bytes += testing_support::readBytes(t->dataFolder + name);
        }
        return bytes;
    };
    const std::string before = registers();
    const std::vector<std::string> lines = run(33);
    EXPECT_EQ(registers(), before);
    // The amounts end at column 60 and the limits at column 76; a customer without a limit has
    // blanks there. The total, 150 + 30 + 20 + 1 = 201, is set to end at column 60 under the
    // amounts.
    const std::vector<std::string> expected = {
        core::padRight("000123 ", 15) + core::padRight("Aaaa Bbbb" + kNbsp, 25) +
            core::formatAmount(Currency::fromUnits(150), 20) +
            core::formatAmount(Currency::fromUnits(100), 16) + "     TILINYLITYS",
        core::padRight("000124 ", 15) + core::padRight("aaa bbb ccc" + kNbsp, 25) +
            core::formatAmount(Currency::fromUnits(30), 20) +
            core::formatAmount(Currency::fromUnits(10000), 16),
        core::padRight("000125 ", 15) + core::padRight("AAA OYJ" + kNbsp, 25) +
            core::formatAmount(Currency::fromUnits(20), 20) + std::string(16, ' '),
        core::padRight("000127 ", 15) + core::padRight("Silmukka" + kNbsp, 25) +
            core::formatAmount(Currency::fromUnits(1), 20) + std::string(16, ' '),
        "",
        std::string(98, '-'),
        "YHTEENSÄ"_w + core::formatAmount(Currency::fromUnits(201), 52),
        std::string(98, '='),
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(lines[n], core::padRight(expected[n], 98)) << n;
    }
}

// An invoice file of 84-byte records: record 4 the date, record 10 the total text.
std::string invoiceFile(const std::string& date, const std::string& total) {
    // Ten blank records, 840 bytes. The texts replace as many blanks as they are long, so the
    // later record keeps its place; record 4 starts at byte 252 and record 10 at byte 756.
    std::string bytes(10 * 84, ' ');
    bytes.replace(3 * 84, date.size(), date);
    bytes.replace(9 * 84, total.size(), total);
    return bytes;
}

// The balance of a customer is compared with what is waiting to be invoiced plus the invoices
// still open. For 000123 that is 40 + 50 + 20 = 110 against 100, a difference of 10. For 000124
// the 30 waiting equals the balance, so it is not listed at all.
TEST_F(ListingReportTest, ReconciliationListsOnlyCustomersWithADifference) {
    // The links join the six records into one chain that is followed from record 6 down to record
    // 1. The document text and the item code together name the invoice file: L and 1001 give
    // L1001.lku.
    const auto record = [&](char type, int16_t attribute, const std::string& document,
                            const std::string& code, int32_t link) {
        core::LogRecord r;
        r.recordType = std::string(1, type);
        r.attribute = attribute;
        r.documentText = document;
        r.itemCode = code;
        r.link = link;
        journal.push_back(r);
    };
    record('M', 0, "L", "1001", 0);   // 1: an unpaid invoice
    record('B', 0, "L", "1002", 1);   // 2: a key event names no invoice
    record('A', 2, "..", "/LKU", 2);  // 3: never opened
    record('A', 5, "L", "1003", 3);   // 4: an attribute that names no invoice
    record('A', -2, "MK", "OLD", 4);  // 5: an old-currency invoice
    record('A', 6, "L", "1004", 5);   // 6: paid, its file gone
    data.keyRecord(kAaaa).amount = Currency::fromUnits(-100);
    data.keyRecord(kAaaa).lastEventRecord = 6;
    data.keyRecord(kThreeNames).amount = Currency::fromUnits(-30);
    const std::string folder = t.folder->path();
    // The file name carries the key record number, 8 for 000123 and 9 for 000124. The amount
    // stands on the second line after 85 blanks.
    testing_support::writeBytes(folder + "K000008.0KL",
                                "000008\r\n" + std::string(85, ' ') + "     40.00\r\n");
    testing_support::writeBytes(folder + "K000009.0KL",
                                "000009\r\n" + std::string(85, ' ') + "     30.00\r\n");
    testing_support::writeBytes(folder + "L1001.lku", invoiceFile("01.05.2010", "    50.00"));
    // This file and the next do exist, so leaving them out of the result shows that the kind and
    // attribute of records 2 and 4 decide it, not a missing file.
    testing_support::writeBytes(folder + "L1002.lku", invoiceFile("02.05.2010", "    70.00"));
    testing_support::writeBytes(folder + "L1003.lku", invoiceFile("03.05.2010", "    80.00"));
    // A short file reads blank records.
    testing_support::writeBytes(folder + "MKOLD.lku",
                                invoiceFile("04.05.2001", "MK  118.9146").substr(0, 9 * 84 + 20));
    const std::vector<std::string> lines = run(81);
    const Currency open = Currency::fromUnits(110);
    // Open items, balance and difference, in widths of 12, 14 and 14 that end at column 98. The
    // same text serves the customer's line and the grand total, as one customer alone differs.
    const std::string sums = core::formatAmount(open, 12) +
                             core::formatAmount(Currency::fromUnits(100), 14) +
                             core::formatAmount(Currency::fromUnits(10), 14);
    const std::vector<std::string> expected = {
        core::padRight("000123", 12) + " " + core::padRight("Aaaa Bbbb" + kNbsp, 25) +
            "  odottaa laskutusta" + core::formatAmount(Currency::fromUnits(40), 12),
        // The chain runs newest first.
        std::string(40, ' ') + "MKOLD     04.05.01" +
            core::formatAmount(Currency::fromUnits(20), 12),
        std::string(40, ' ') + "L1001     01.05.10" +
            core::formatAmount(Currency::fromUnits(50), 12),
        std::string(40, ' ') + std::string(18, '-') + sums,
        "",
        std::string(98, '='),
        "TÄSMÄYTYSEROT YHTEENSÄ"_w + std::string(36, ' ') + sums,
        std::string(98, '='),
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(lines[n], core::padRight(expected[n], 98)) << n;
    }
    // Without the files nothing is pending or open: every balance is a difference.
    for (const char* name : {"K000008.0KL", "K000009.0KL", "L1001.lku", "MKOLD.lku"}) {
        platform::deleteFile(folder + name);
    }
    const std::vector<std::string> bare = run(81);
    EXPECT_EQ(bare[0].substr(58, 12), core::formatAmount({}, 12));
    // Both customers now differ. Each takes three lines, the waiting sum, the totals and a blank
    // one, and the three closing lines follow.
    EXPECT_EQ(bare.size(), 3u * 2 + 3);
}

// NoutoHaku.IND: 128-byte records sorted by the key in columns 14 to 38.
std::string pickupIndex(const std::vector<std::string>& keys) {
    // The keys must be given in ascending order, since the search halves the file and nothing here
    // sorts them. The length so far makes the first 13 columns differ from record to record, and
    // 13 + 25 + 90 makes the 128 bytes.
    std::string bytes;
    for (const std::string& key : keys) {
        bytes += core::padRight("NOUTO" + std::to_string(bytes.size()), 13) +
                 core::padRight(key, 25) + std::string(90, 'x');
    }
    return bytes;
}

TEST_F(ListingReportTest, SupplierStatusMarks) {
    data.key("HNOUTO", "Nouto Ky");      // 16: in the pick-up notice index
    data.key("HPAATETTY", "Valmis Oy");  // 17: state 1, with a memo
    data.key("HOUTO", "Outo Oy");        // 18: state 7
    data.key("HTYHJA", "Tyhja Oy");      // 19: beyond DALMO.018
    for (int32_t n = 16; n <= 19; ++n) data.info(n).groupRecordNumber = kRegulars;
    data.keyRecord(17).amount = Currency::fromUnits(12);
    data.keyRecord(kTukku).lastEventRecord = 1;
    data.keyRecord(kTukku).amount = Currency::fromUnits(3);
    // Records of 39 bytes in the order of the key record numbers, with the state in the first
    // byte: record 17 starts at 16 * 39. Eighteen records leave number 19 without one.
    std::string states(18 * 39, ' ');
    states[16 * 39] = '1';
    states[17 * 39] = '7';
    states[kTukku * 39 - 39] = '0';
    const std::string folder = t.folder->path();
    testing_support::writeBytes(folder + "DALMO.018", states);
    const std::string index = pickupIndex({"AAAA", "MMMM", "NOUTO", "ZZZZ"});
    testing_support::writeBytes(folder + "NoutoHaku.IND", index);

    const auto line = [](const std::string& name, const std::string& name35,
                         const std::string& mark, const std::string& group) {
        return core::padRight(core::padRight(name, 25) + " " + core::padRight(name35, 35) + "   " +
                                  mark + "     " + core::padRight(group, 25),
                              98);
    };
    const std::vector<std::string> lines = run(140);
    // State 7 gives no mark at all, not even blanks, so the group of OUTO starts four columns
    // further left than on the other lines. The count of 6 includes the header line, and the
    // passive VANHA is missing.
    const std::vector<std::string> expected = {
        line("*", "", " ( )", "puuttuu"),
        line("NOUTO", "NOUTO KY", " (V)", "KANTA"),
        line("OUTO", "OUTO OY", "", "KANTA"),
        line("PAATETTY", "VALMIS OY", "§(P)"_w, "KANTA"),
        line("TUKKU", "TUKKU OY", "§(K)"_w, "TUKUT"),
        line("TYHJA", "TYHJA OY", " ( )", "KANTA"),
        std::string(98, ' '),
        std::string(98, '-'),
        core::padRight("NOUTOILMOITUKSIA YHTEENSÄ 6 KPL"_w, 98),
        std::string(98, '='),
    };
    EXPECT_EQ(lines, expected);
    // The files of other programs are only read.
    EXPECT_EQ(testing_support::readBytes(folder + "DALMO.018"), states);
    EXPECT_EQ(testing_support::readBytes(folder + "NoutoHaku.IND"), index);

    // With the row conditions only the lines holding the search text, and their count.
    searchFor("(V)");
    const std::vector<std::string> searched = run(140, {9});
    // The search looks at the finished line, marks included, so it finds NOUTO by its (V).
    EXPECT_EQ(searched[0], expected[1]);
    EXPECT_EQ(searched[3], core::padRight("NOUTOILMOITUKSIA YHTEENSÄ 1 KPL"_w, 98));

    // Without the files every state is 0 and no index holds a name; neither file is created.
    platform::deleteFile(folder + "DALMO.018");
    platform::deleteFile(folder + "NoutoHaku.IND");
    searchFor("");
    const std::vector<std::string> bare = run(140);
    EXPECT_EQ(bare[3], line("PAATETTY", "VALMIS OY", "§( )"_w, "KANTA"));
    EXPECT_FALSE(platform::fileExists(folder + "DALMO.018"));
    EXPECT_FALSE(platform::fileExists(folder + "NoutoHaku.IND"));
}

// Finds each of the seven keys, the first and the last included, and gives -1 for found and 0 for
// missing. The misses lie before the first key, between two keys and after the last; the small a
// shows that case matters.
TEST_F(ListingReportTest, PickupIndexSearchByHalving) {
    open();
    const std::vector<std::string> keys = {"A", "B", "C", "D", "E", "F", "G"};
    testing_support::writeBytes(t->dataFolder + "NoutoHaku.IND", pickupIndex(keys));
    for (const std::string& key : keys) EXPECT_EQ(isInPickupNoticeIndex(*t, key), -1) << key;
    for (const std::string key : {"", "0", "BB", "H", "a"}) {
        EXPECT_EQ(isInPickupNoticeIndex(*t, key), 0) << key;
    }
}

TEST_F(ListingReportTest, AddressEntriesLabelsAndExportLines) {
    data.key("A1234567890123456", "Kuusitoista\r\nTIE 16");
    data.key("A12345678901234567", "Seitsemantoista");
    data.info(kAaaa).notesText = "ovikoodi 1234";
    const std::vector<std::string> lines = run(59);
    const std::string blank17(17, ' ');
    const std::string noNote(40, ' ');
    const std::string dots(40, '.');
    const std::vector<std::string> header = {
        core::padRight("*", 17) + dots + " " + noNote,
        blank17 + dots + " " + noNote,
        blank17 + dots + " " + noNote,
        blank17 + std::string(40, ' ') + " " + noNote,
        "",
    };
    for (std::size_t n = 0; n < header.size(); ++n) {
        EXPECT_EQ(lines[n], core::padRight(header[n], 98)) << n;
    }
    EXPECT_EQ(lines[5],
              core::padRight(core::padRight("000123", 17) + core::padRight("Aaaa Bbbb", 40) + " " +
                                 core::padRight("ovikoodi 1234", 40),
                             98));
    EXPECT_EQ(lines[6], core::padRight(blank17 + core::padRight("KATU 1", 40) + " " + noNote, 98));
    // Sixteen characters stay in the name column; seventeen take a line of their own.
    EXPECT_EQ(lines[20].substr(0, 17), "1234567890123456 ");
    EXPECT_EQ(lines[25], core::padRight("12345678901234567", 98));
    EXPECT_EQ(lines[26].substr(0, 27), blank17 + "Seitsemant");

    // A label: the first party on the left, the second (or nothing) on the right.
    engine::openReportText(*t);
    writeAddressListEntry(*t, kAaaa, kTukku);
    writeAddressListEntry(*t, kTukku, 0);
    writeAddressListEntry(*t, 0, kTukku);
    engine::closeReportText(*t);
    const std::vector<std::string> labels = *core::readTextLines(*t, t->workFolder + "DALMO.txt");
    // Two labels of six lines. The third call, whose first party is 0, writes nothing even though
    // it names a second one.
    ASSERT_EQ(labels.size(), 12u);
    // The right-hand party starts at offset 55.
    EXPECT_EQ(labels[0], core::padRight(core::padRight("Aaaa Bbbb", 55) + "Tukku Oy", 98));
    EXPECT_EQ(labels[1], core::padRight(core::padRight("KATU 1", 55) + "VARASTOTIE 2", 98));
    EXPECT_EQ(labels[4], std::string(98, ' '));
    EXPECT_EQ(labels[6], core::padRight("Tukku Oy", 98));
    EXPECT_EQ(formatPartyAddressFields(*t, kTukku),
              core::padRight("Tukku Oy", 40) + "\t" + core::padRight("VARASTOTIE 2", 40) + "\t" +
                  std::string(40, ' ') + "\t" + std::string(40, ' ') + "\t");
}

// A second party of -1 asks for one tab-separated line to slot 11 instead of a label: group, code,
// four address fields, four note fields, discount and balance, with a tab after the last one too.
// The balance changes sign on the way out, so a debt stored as -1234567.50 is exported as
// 1234567.50 and 2.50 in the customer's favour as -2.50.
TEST_F(ListingReportTest, ExportLineInTheDesktopsNumbers) {
    data.info(kThreeNames).discountPercent = 100.0F;
    data.info(kThreeNames).notesText = "huom";
    // Raw amounts count ten-thousandths, so this is -1234567.50 and the next one, 25'000, is 2.50.
    data.keyRecord(kThreeNames).amount = Currency::fromRaw(-12'345'675'000);
    data.info(kAaaa).discountPercent = 5.0F;
    data.keyRecord(kAaaa).amount = Currency::fromRaw(25'000);
    open();
    const std::string path = t->workFolder + "vienti.txt";
    struct Case {
        char separator;
        std::string big;
        std::string small;
    };
    for (const Case& c : {Case{',', "100,00\t1234567,50\t", " 5,00\t     -2,50\t"},
                          Case{'.', "100.00\t1234567.50\t", " 5.00\t     -2.50\t"}}) {
        SCOPED_TRACE(std::string(1, c.separator));
        t->systemDecimalSeparator = c.separator;
        // Removed so that the second separator does not add to the lines of the first.
        platform::deleteFile(path);
        // Slot 11 is filled by hand because no report run opens it here. It is closed again before
        // the bytes are read.
        t->files.put(
            11, platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                     platform::Create::IfMissing));
        writeAddressListEntry(*t, kThreeNames, -1);
        writeAddressListEntry(*t, kAaaa, -1);
        t->files.close(11);
        // Four fields of 40 characters, each followed by a tab, with the text in the first and the
        // others blank.
        const auto fields = [](const std::string& text) {
            std::string out;
            for (int n = 0; n < 4; ++n) out += core::padRight(n == 0 ? text : "", 40) + "\t";
            return out;
        };
        EXPECT_EQ(testing_support::readBytes(path),
                  core::padRight("MUUT", 25) + "\t" + core::padRight("000124", 25) + "\t" +
                      fields("aaa bbb ccc") + fields("huom") + c.big + "\r\n" +
                      core::padRight("KANTA", 25) + "\t" + core::padRight("000123", 25) + "\t" +
                      core::padRight("Aaaa Bbbb", 40) + "\t" + core::padRight("KATU 1", 40) + "\t" +
                      std::string(40, ' ') + "\t" + std::string(40, ' ') + "\t" + fields("") +
                      c.small + "\r\n");
    }
}

TEST_F(ListingReportTest, ACancelLeavesTheReportWithoutClosingLines) {
    // Enough products for the counting pass to move the bar through its percents, so that it
    // stands at 50 at some point of the run.
    for (int n = 0; n < 300; ++n) {
        auto& product = data.product(std::to_string(1000 + n), "TUOTE");
        product.groupKeyRecord = kProductGroup;
    }
    open();
    // Sets the cancel mark from within the run, when the bar reaches the middle, as a user would.
    testing_support::watchProgress(t, [&] {
        if (window().PB.value() == 50) t->reportEngine.reportCancelled = -1;
    });
    const std::vector<std::string> lines = run(10);
    // Nothing follows the header: the members are counted before the first group line is written,
    // and the cancel comes during that count. The run switches to job 4 once and hides the
    // progress bar.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(jobs, std::vector<int16_t>{4});
    EXPECT_FALSE(window().pbframe.visible());
    // The next run is whole.
    t.app.form<testing_support::Watcher>().tick.onTimer = nullptr;
    EXPECT_EQ(run(10).back(), std::string(98, '-'));
}

TEST_F(ListingReportTest, OtherListingsAndNumbersWriteNothingHere) {
    // Without a journal selection the voucher and money movement listings show only their zero
    // totals.
    const std::vector<std::string> others = run(141);
    ASSERT_EQ(others.size(), 6u);
    EXPECT_EQ(others[1], std::string(98, '-'));
    // The label is padded to 85 columns and the amount takes the last 13, which fills the 98.
    EXPECT_EQ(others[2], core::padRight("VM TOSITTEET YHTEENSÄ 0 KPL"_w, 85) +
                             core::formatAmount(platform::Currency{}, 13));
    const std::vector<std::string> movements = run(131);
    ASSERT_EQ(movements.size(), 6u);
    EXPECT_EQ(platform::trimRight(movements[5]), std::string(98, '='));
    EXPECT_EQ(movements[4].substr(0, 22), "SIIRTOVIENNIT YHTEENSÄ"_w);
    // From offset 62 on, the count and an amount in 18 columns reach the end of the line.
    EXPECT_EQ(movements[4].substr(62), std::string(4, ' ') + "0 KPL" + std::string(9, ' ') +
                                           core::formatAmount(platform::Currency{}, 18));
    // These two numbers belong to no listing, so the body stays empty without even a closing line.
    EXPECT_TRUE(run(26).empty());
    EXPECT_TRUE(run(107).empty());
    // The pick-up notice log without any log shows its totals as zero.
    const std::vector<std::string> log = run(901);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3], std::string(98, '-'));
}

}  // namespace
}  // namespace reports
