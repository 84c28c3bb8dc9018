/*
 * Runs the breakdown against a till whose data files are written record by record into a test
 * folder, then compares the account balances in cents. The fixture lays down keys, customer groups
 * and products, and each test adds a journal with its selection before posting. Some tests call
 * the breakdown directly, others go through the day's postings or the invoice-document entry
 * point. Balances build up in the till, so a test that posts more than once clears them in
 * between.
 */
#include "dayclose/sales_breakdown.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "dayclose/account_table.h"
#include "dayclose/day_postings.h"
#include "dayclose/dayclose_state.h"
#include "dayclose/special_customer_postings.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "reports/engine/report_engine_state.h"
#include "reports/log_selection_record.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/progress_watcher.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace dayclose {
namespace {

using core::LogRecord;
using platform::Currency;
using testing::ElementsAre;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// Key records by number: customer groups, product classes, a product group, customers with the
// group their information record names.
struct BreakdownKey {
    // The first letter is the key's type and does not appear in account names: "SKahvi" is posted
    // as KAHVI.
    std::string key;
    // Position in this same list counted from 1, with 0 for no group; customer 6 with group 1
    // therefore belongs to "CASEMA X".
    int32_t group = 0;
};
const std::vector<BreakdownKey> kBreakdownKeys = {
    {"CASEMA X"},              // 1
    {"CVAS X1"},               // 2
    {"SElintarvikkeet"},       // 3
    {"SKahvi"},                // 4
    {"RRuoka"},                // 5
    {"AASIAKAS YKSI", 1},      // 6
    {"AASIAKAS KAKSI", 2},     // 7
    {"CKESKUS SISÄ"_w},        // 8
    {"AMEIKÄLÄINEN OY"_w, 8},  // 9
    {"AILMAN RYHMÄÄ"_w, 0},    // 10
    {"AVIERAS RYHMÄ"_w, 99},   // 11: a group number beyond the register
};

// The price is given in cents and the raw currency unit is a hundredth of a cent, so 1'220 becomes
// raw 122'000, which is 12.20. The quantity is in whole units, and a line's value is price times
// quantity.
LogRecord line(char type, const std::string& code, double time, int32_t customer,
               int64_t priceCents, int64_t quantity, int16_t vat) {
    LogRecord r;
    r.recordType = std::string(1, type);
    r.voucherNumber = "000001";
    r.eventTime = time;
    r.storeId = "01";
    r.tillId = "01";
    r.itemCode = code;
    r.keyRecordNumber = customer;
    r.amount2 = Currency::fromRaw(priceCents * 100);
    r.amount3 = Currency::fromUnits(quantity);
    r.attribute = vat;
    return r;
}

// A settlement carries its sum in amount4 and its kind in the attribute, the field that holds the
// VAT rate on a sale line. Price and quantity stay zero.
LogRecord settlement(int32_t customer, int16_t kind, int64_t cents) {
    LogRecord r = line('A', "", 45000.8, customer, 0, 0, kind);
    r.amount4 = Currency::fromRaw(cents * 100);
    return r;
}

// A nonzero `previous` is the record number of the older version in DALMO.003; 0 means that the
// product has no earlier version.
products::ProductRecord product(const std::string& code, int32_t productClass, int32_t group,
                                double validFrom, int32_t previous = 0) {
    products::ProductRecord p;
    p.code = code;
    p.classKeyRecord = productClass;
    p.groupKeyRecord = group;
    p.validFrom = validFrom;
    p.previousVersion = previous;
    return p;
}

// The table's accounts with a balance, in cents.
std::map<std::string, int64_t> balances(const core::Till& till) {
    // Accounts at zero are left out, so an expected map also proves that no other account kept a
    // balance. Names are trimmed of their padding, and dividing the raw balance by 100 gives
    // cents.
    std::map<std::string, int64_t> out;
    for (const auto& entry : till.dayclose.accountTotals) {
        if (entry.balance != Currency())
            out[entry.accountName.trimmed()] = entry.balance.raw() / 100;
    }
    return out;
}

// Holds the till and the module switches it asks for. The constructor writes the registers that
// stay the same, and writeDay adds the journal and selection that vary from test to test.
class Breakdown : public testing::Test {
  protected:
    // A1 was in class Kahvi until 45000.5 and has been in Elintarvikkeet since; B2 is coffee,
    // C3 has no class. All three are food.
    Breakdown() {
        std::string keys;
        std::string infos;
        for (std::size_t i = 0; i < kBreakdownKeys.size(); ++i) {
            core::KeyRecord k;
            // Record numbers start at 1 while the vector starts at 0. The information record
            // written in the same turn takes the same place in its own file, which ties a customer
            // to its group.
            k.recordNumber = static_cast<int32_t>(i + 1);
            k.key = kBreakdownKeys[i].key;
            keys += bytesOf(k);
            customers::KeyInfoRecord info;
            info.groupRecordNumber = kBreakdownKeys[i].group;
            infos += bytesOf(info);
        }
        writeBytes(t.folder->file("DALMO.005"), keys);
        writeBytes(t.folder->file("DALMO.014"), infos);
        // The items stand in ascending code order, and the index below is written in that same
        // order with record numbers from 1.
        const std::vector<products::ProductRecord> items = {product("A1", 3, 5, 45000.5, 1),
                                                            product("B2", 4, 5, 40000),
                                                            product("C3", 0, 5, 40000)};
        std::string itemBytes;
        std::string index;
        for (std::size_t i = 0; i < items.size(); ++i) {
            itemBytes += bytesOf(items[i]);
            core::IndexEntryRecord e;
            e.key = items[i].code.view();
            e.recordNumber = static_cast<int32_t>(i + 1);
            index += bytesOf(e);
        }
        writeBytes(t.folder->file("DALMO.002"), itemBytes);
        writeBytes(t.folder->file("DALMO.001"), index);
        // Record 1 here is the A1 that the current product names as its previous version. It has
        // class 4, so a sale at 44999 falls under Kahvi and one at 45000.7 under Elintarvikkeet.
        writeBytes(t.folder->file("DALMO.003"), bytesOf(product("A1", 4, 5, 44000)));
        // Switches are only noted down, which lets a test check whether a pass left for another
        // module.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        // Module 'A' makes the passes run as a day close, with window events withheld; a test of a
        // report has to set another module.
        t->currentModule = 'A';
    }

    // Selection numbers refer to journal records from 1, in the order given. The data files are
    // managed last, once both the journal and the selection have been written.
    void writeDay(const std::vector<LogRecord>& journal, const std::vector<int32_t>& selection) {
        std::string bytes;
        for (const auto& r : journal) bytes += bytesOf(r);
        writeBytes(t.folder->file("DALMO.004"), bytes);
        std::string numbers;
        for (const int32_t n : selection) numbers += bytesOf(reports::LogSelectionRecord{n});
        writeBytes(t.folder->file("DALMOTAP.TMP"), numbers);
        core::manageDataFiles(*t, 0);
    }

    // Coffee at 24 % before A1 changed class, coffee at 22 % outside stock accounting, A1 at 0 %
    // after the change, a text line, three settlements (one paid in cash), a selection entry
    // beyond the journal and one of 0.
    void writeFixtureDay() {
        LogRecord text = line('T', "", 45000.75, 0, 0, 0, 0);
        // The gross sales are 2 x 10.00, 10 x 12.20 and 1 x 5.00, together 147.00. The lowercase
        // 'm' line checks that the record type is read in either case.
        writeDay(
            {line('M', "A1", 44999, 6, 1'000, 2, 24), line('m', "B2", 45000.6, 7, 1'220, 10, 22),
             line('M', "A1", 45000.7, 6, 500, 1, 0), text, settlement(9, 2, 10'000),
             settlement(6, 1, 7'000), settlement(7, -2, 5'000)},
            {1, 2, 3, 4, 5, 6, 7, 99, 0});
    }

    TestTill t;
    std::vector<int16_t> jobs;
};

// With history, Kahvi gets 20.00 + 122.00 = 142.00 and Elintarvikkeet 5.00. Without it both A1
// lines follow the present class, which gives 122.00 and 25.00. Net of VAT, coffee is 16.13 +
// 100.00 = 116.13, and the line at 0 % stays 5.00.
TEST_F(Breakdown, ByClassAndGroupWithAndWithoutProductHistory) {
    struct Case {
        const char* why;
        BreakdownKind kind;
        const char* history;
        const char* vatAccounting;
        std::map<std::string, int64_t> balances;
    } cases[] = {
        {"by class, each line with its product as it was then",
         BreakdownKind::productClass,
         "On",
         "Brutto",
         {{"TUOTEMYYNNIT", 14'700}, {"KAHVI", -14'200}, {"ELINTARVIKKEET", -500}}},
        {"by class, every line with the product as it is now",
         BreakdownKind::productClass,
         "Ei",
         "Brutto",
         {{"TUOTEMYYNNIT", 14'700}, {"KAHVI", -12'200}, {"ELINTARVIKKEET", -2'500}}},
        {"by class, net of VAT to cents",
         BreakdownKind::productClass,
         "on",
         "Netto",
         {{"TUOTEMYYNNIT", 12'113}, {"KAHVI", -11'613}, {"ELINTARVIKKEET", -500}}},
        {"by group",
         BreakdownKind::productGroup,
         "On",
         "brutto",
         {{"TUOTEMYYNNIT", 14'700}, {"RUOKA", -14'700}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeFixtureDay();
        t->registry.set("Tilit", "Historia", c.history);
        t->registry.set("Tilit", "AlvKirjanpito", c.vatAccounting);
        // The cases share one till, so the balances of the case before would otherwise be added to
        // this one.
        clearAccountTotals(*t);
        EXPECT_EQ(postSalesBreakdown(*t, c.kind), PostingRun::completed);
        EXPECT_EQ(balances(*t), c.balances);
        // The work files are gone; the journal buffer holds the last line read.
        EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.tmp")));
        EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.key")));
        // The last readable entry is settlement 7 with attribute -2; the entries 99 and 0 after it
        // must leave the buffer as it was.
        EXPECT_EQ(t->reportEngine.journalLogRecord.attribute, -2);
        EXPECT_EQ(t->reportEngine.historyLookupOff, std::string(c.history) == "Ei" ? 1 : 0);
    }
}

// Sales are posted net here: 16.13 and 5.00 for customer 6, and 100.00 for customer 7, whose group
// begins with VAS. Class names are cut to six letters, as ELINTA shows. The settlement of kind 1
// is not posted, so Laskutilitys ends at -150.00 and not at -220.00.
TEST_F(Breakdown, SpecialCustomerPerLineAndSettlement) {
    writeFixtureDay();
    EXPECT_EQ(postSalesBreakdown(*t, BreakdownKind::specialCustomer), PostingRun::completed);
    EXPECT_EQ(balances(*t), (std::map<std::string, int64_t>{
                                {"TUOTEMYYNNIT", 12'113},
                                {"3008-0-2550211-461-KAHVI", -1'613},
                                {"VAS-2550211-461-KAHVI", -10'000},
                                {"3008-0-2550211-461-ELINTA", -500},
                                {"17001", 10'000},
                                {"71995", 5'000},
                                {"LASKUTILITYS", -15'000},
                            }));
}

// Customer 10 has no group, customer 11 has one beyond the register and customer 0 is no customer
// at all. Their sales still reach the same account family as customer 6: 1.00 + 3.00 + 4.00 under
// KAHVI, and 2.00 for the product without a class under fifteen full stops.
TEST_F(Breakdown, NoGroupOrClassNamesFullStopsNeverTheKeyReadBefore) {
    t->registry.set("Asiakas", "VankilaKoodi", "77");
    writeDay({line('M', "B2", 45000.1, 6, 100, 1, 0), line('M', "C3", 45000.2, 10, 200, 1, 0),
              line('M', "B2", 45000.3, 11, 300, 1, 0), line('M', "B2", 45000.4, 0, 400, 1, 0),
              settlement(10, 2, 500), settlement(11, -2, 600), settlement(0, 2, 700)},
             {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(postSalesBreakdown(*t, BreakdownKind::specialCustomer), PostingRun::completed);
    EXPECT_EQ(balances(*t), (std::map<std::string, int64_t>{
                                {"TUOTEMYYNNIT", 1'000},
                                {"3008-0-77-KAHVI", -800},
                                {"3008-0-77-...............", -200},
                                {"17001", 1'800},
                                {"LASKUTILITYS", -1'800},
                            }));
    clearAccountTotals(*t);
    // The same journal by the other kind: 5.00 + 6.00 + 7.00 all land on one account of four full
    // stops, and the sale lines are ignored.
    EXPECT_EQ(postSalesBreakdown(*t, BreakdownKind::invoiceSettlements), PostingRun::completed);
    EXPECT_EQ(balances(*t), (std::map<std::string, int64_t>{
                                {"....", 1'800},
                                {"LASKUTILITYS", -1'800},
                            }));
}

TEST_F(Breakdown, InvoiceSettlementsToTheGroupsAccount) {
    writeFixtureDay();
    // This setting makes postDayTotals choose the settlement breakdown. The day's other postings
    // share the table, so single accounts are looked up instead of comparing the whole map.
    t->registry.set("Tilit", "MyyntiErittely", "Rerez");
    EXPECT_EQ(postDayTotals(*t), PostingRun::completed);
    const auto table = balances(*t);
    EXPECT_EQ(table.at("KESK422-MEIKÄLÄINEN OY"_w), 10'000);
    EXPECT_EQ(table.at("VAS"), 5'000);
    EXPECT_EQ(table.at("LASKUTILITYS"), -15'000);
}

// Runs the same 200 lines twice, first as a day close and then as a report, with a watcher that
// asks for a cancel once the bar reaches 40.
TEST_F(Breakdown, AReportCancelEndsThePassAndTheDayCloseIgnoresIt) {
    std::vector<LogRecord> journal;
    std::vector<int32_t> selection;
    for (int i = 0; i < 200; ++i) {
        journal.push_back(line('M', "B2", 45000 + i * 0.001, 6, 100, 1, 0));
        selection.push_back(i + 1);
    }
    writeDay(journal, selection);
    t->registry.set("Tilit", "MyyntiErittely", "TUOTERYHMÄ"_w);
    auto& window = t.app.form<reports::ReportWindow>(*t);
    window.pbframe.setVisible(true);
    testing_support::watchProgress(t, [&] {
        if (window.PB.value() >= 40) t->reportEngine.reportCancelled = -1;
    });

    // The day close runs through and lets no event in.
    t->reportEngine.reportCancelled = -1;
    EXPECT_EQ(postDayTotals(*t), PostingRun::completed);
    EXPECT_EQ(accountBalance(*t, "Ruoka"), Currency::fromUnits(-200));
    EXPECT_EQ(window.PB.value(), 100);
    EXPECT_TRUE(jobs.empty());

    // In a report the user's cancel ends the breakdown and the postings.
    t->currentModule = '3';
    t->reportEngine.reportCancelled = 0;
    window.PB.setValue(0);
    clearAccountTotals(*t);
    EXPECT_EQ(postDayTotals(*t), PostingRun::cancelled);
    EXPECT_THAT(jobs, ElementsAre(core::kReportsJob));
    EXPECT_EQ(window.ohje.caption(), "   INFO : Rivien muodostus ");
    // Nothing was posted: the group totals are posted after the pass, and the day's fixed
    // postings after the breakdown.
    EXPECT_TRUE(t->dayclose.accountTotals.empty());
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.tmp")));
}

// The 122.00 at 22 % splits into 100.00 of sales and 22.00 of VAT, and the settled 122.00 balances
// the two. The third call, of type 'X', leaves the balances alone.
TEST_F(Breakdown, AnInvoiceDocumentLeavesItsVatOnTheVatAccount) {
    writeDay({}, {});
    postSpecialCustomerInvoiceLine(*t, "B2", 6, Currency::fromUnits(122), Currency::fromUnits(1),
                                   22, '$', Currency());
    postSpecialCustomerInvoiceLine(*t, "", 6, Currency(), Currency(), 2, '\xA3',
                                   Currency::fromUnits(122));
    postSpecialCustomerInvoiceLine(*t, "B2", 6, Currency::fromUnits(5), Currency::fromUnits(1), 0,
                                   'X', Currency::fromUnits(5));
    EXPECT_EQ(balances(*t), (std::map<std::string, int64_t>{
                                {"MYYNTIEN ALV", -2'200},
                                {"3008-0-2550211-461-KAHVI", -10'000},
                                {"17001", 12'200},
                            }));
    // The journal buffer is filled even by the call that posts nothing: it holds the third call's
    // code, padded with blanks, and its 5.00.
    EXPECT_EQ(t->reportEngine.journalLogRecord.itemCode.str(), "B2           ");
    EXPECT_EQ(t->reportEngine.journalLogRecord.amount4, Currency::fromUnits(5));
}

}  // namespace
}  // namespace dayclose
