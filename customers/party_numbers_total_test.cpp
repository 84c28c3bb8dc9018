/*
 * Tests two readers of the register data: the proposal of party numbers and the sum of a
 * customer's purchases. The number tests check the text returned, the counters and what else
 * changed on disk. The SalesTotal fixture builds a key register and a journal in memory, writes
 * both as data files in open(), and then lets the total walk the customer's chain. Each expected
 * sum is written as whole units that can be followed line by line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "customers/customer_sales_total.h"
#include "customers/party_numbers.h"
#include "platform/day_number.h"
#include "tests/support/added_violations.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace customers {
namespace {

using platform::Currency;
using testing_support::TestTill;

// The control record is written before the files are opened, so the till starts from these
// counters.
void openNumberedDataSet(TestTill& t, int32_t customers, int32_t suppliers) {
    core::ControlRecord control = core::newControlRecord(0);
    control.lastCustomerNumber = customers;
    control.lastSupplierNumber = suppliers;
    testing_support::writeBytes(t.folder->file("DALMO.000"), testing_support::bytesOf(control));
    core::manageDataFiles(*t, 0);
}

TEST(PartyNumbers, TheNextFreeNumberIsTakenWhenProposed) {
    TestTill t;
    openNumberedDataSet(t, 41, 6);
    t->registry.set("Asiakas", "AsFormat", "00000");
    t->registry.set("Asiakas", "ToFormat", "T000");
    // A key made without the counter, which the second proposal must step over.
    core::findOrCreateKeyRecord(*t, "A00043");
    struct Case {
        std::string kind;
        std::string number;
        int32_t customerCounter;
        int32_t supplierCounter;
    };
    // The cases share one data set, so each starts from the counters the one before it left: 41
    // gives 42, then 43 is taken and 44 follows.
    for (const Case& c : {Case{"A", "00042", 42, 6}, Case{"A", "00044", 44, 6},
                          Case{"H", "T007", 44, 7}, Case{"X", "", 44, 7}, Case{"", "", 44, 7}}) {
        // Moves the clock on, or a stamp left by the case before would pass as a new one.
        t.clock->advanceMs(1000);
        EXPECT_EQ(nextFreePartyNumber(*t, c.kind), c.number) << c.kind;
        const core::ControlRecord& control = core::loadControlRecord(*t);
        EXPECT_EQ(control.lastCustomerNumber, c.customerCounter);
        EXPECT_EQ(control.lastSupplierNumber, c.supplierCounter);
        EXPECT_EQ(control.lastChangeTime, t.clock->now()) << "stamped for every kind";
        EXPECT_EQ(control.lastCounterChangeTime, t.clock->now());
    }
    // Each call has closed its bracket, those of unknown kinds included.
    EXPECT_EQ(t->writeModeDepth, 0);
}

TEST(PartyNumbers, TwoTillsAskingInTurnGetTwoNumbers) {
    TestTill first;
    openNumberedDataSet(first, 0, 0);
    TestTill second(first, "02");
    // Opened before any number is drawn, so this till's copy of the counter is 0: counting on from
    // that, it would propose "1" as well.
    core::manageDataFiles(*second, 0);
    const testing_support::DataSetBefore before(first->dataFolder);
    // The second till's memory copy of the counter is old: the number comes from the file.
    EXPECT_EQ(nextFreePartyNumber(*first, "A"), "1");
    EXPECT_EQ(nextFreePartyNumber(*second, "A"), "2");
    EXPECT_EQ(nextFreePartyNumber(*first, "A"), "3");
    // The counter in the control record alone.
    EXPECT_EQ(before.wrongAfter({testing_support::MayChange::record("DALMO.000", 1),
                                 testing_support::MayChange::whole("DALMO.RWL"),
                                 testing_support::MayChange::whole("DALMO.UND")}),
              "");
}

// A customer's vouchers, newest first along its chain, and what the walk takes of them.
class SalesTotal : public testing::Test {
  protected:
    static constexpr double kStartDay = 45000;

    SalesTotal() {
        // Records are numbered from 1 in the order they are added, and the numbers 2 to 5 are used
        // below, so a new key must come after these.
        data.key("**");
        data.key("CVIP");                       // 2
        data.key("SKAHVI");                     // 3
        data.key("A1", "VIRTANEN OY\r\nKATU");  // 4, group VIP
        data.key("A2", "MUU");                  // 5, no group
        data.info(4).groupRecordNumber = 2;
        data.info(5).groupRecordNumber = 0;
        data.product("KAHVI", "KAHVI").classKeyRecord = 3;
        data.product("TEE", "TEE");
    }

    // A sale line of a voucher.
    void line(const char* voucher, const char* type, const char* code, const char* price,
              const char* quantity) {
        core::LogRecord r;
        r.recordType = type;
        r.voucherNumber = voucher;
        r.itemCode = code;
        r.amount2 = testing_support::money(price);
        r.amount3 = testing_support::money(quantity);
        // Every line is dated inside the period, even those of a voucher before it. That such a
        // voucher is left out must therefore come from its event record.
        r.eventTime = kStartDay + 1;
        journal.push_back(r);
    }
    // An event of the customer's chain; returns its record number.
    int32_t event(const char* voucher, const char* type, int32_t link, double time) {
        core::LogRecord r;
        r.recordType = type;
        r.voucherNumber = voucher;
        r.link = link;
        r.eventTime = time;
        journal.push_back(r);
        // Record numbers count from 1, so the size after the push is the new record's number, and
        // record n is journal[n - 1].
        return static_cast<int32_t>(journal.size());
    }
    // Writes the register and the whole journal anew at each call, so a test may change a link or
    // the head and open again.
    void open(int32_t head) {
        data.keyRecord(4).lastEventRecord = head;
        data.write(t.folder->path());
        std::string bytes;
        for (const core::LogRecord& r : journal) bytes += testing_support::bytesOf(r);
        testing_support::writeBytes(t.folder->file("DALMO.004"), bytes);
        core::manageDataFiles(*t, 0);
    }
    Currency total(SalesTotalMode mode, const std::string& code = "1") {
        return customerPurchaseTotal(*t, code, mode, kStartDay);
    }

    TestTill t;
    testing_support::RegisterDataSet data;
    std::vector<core::LogRecord> journal;
};

TEST_F(SalesTotal, TheChainsVouchersInThePeriodAddUp) {
    event("000000", "0", 0, kStartDay - 10);   // 1: the data set's own
    line("000010", "M", "KAHVI", "100", "1");  // before the start day
    const int32_t old = event("000010", "A", 0, kStartDay - 1);
    // The event stands after its voucher's lines, so they are collected backwards from it; the
    // line of 000099 ends that run, and this line's 7 is never reached.
    line("000011", "M", "KAHVI", "3.5", "2");  // cut off by another voucher's line
    line("000099", "M", "TEE", "1000", "1");
    line("000011", "m", "TEE", "2", "1.5");
    line("000011", "M", "KAHVI", "10", "1");
    const int32_t sale = event("000011", "A", old, kStartDay + 1);
    line("000012", "M", "TEE", "4", "-1");  // a return
    // The link is negative here, and so is the head given to open() below: the walk must follow
    // the number without its sign.
    const int32_t returned = event("000012", "A", -sale, kStartDay + 2);
    // The customer's details changed after the last purchase.
    const int32_t change = event("A1    ", "B", returned, kStartDay + 3);
    open(-change);

    // Record 10 gives 4 × -1 = -4, record 8 gives 10 × 1 and 2 × 1.5 = 3, and the small "m" counts
    // like "M". Record 3, with its 100, lies before the start day.
    EXPECT_EQ(total(SalesTotalMode::AllLines), Currency::fromUnits(3 + 10 - 4));
    // Broken links end the walk where they stand.
    journal[change - 1].link = change;
    open(change);
    EXPECT_EQ(total(SalesTotalMode::AllLines), Currency{});
    journal[change - 1].link = returned;
    // The journal has 11 records, and the head names record 16.
    open(static_cast<int32_t>(journal.size()) + 5);
    EXPECT_EQ(total(SalesTotalMode::AllLines), Currency{}) << "a head past the journal";
    EXPECT_EQ(total(SalesTotalMode::None), Currency{});
    EXPECT_EQ(total(SalesTotalMode::AllLines, "9"), Currency{}) << "no such customer";
}

TEST_F(SalesTotal, AGroupsSectionLeavesOutTheClassesItNames) {
    event("000000", "0", 0, kStartDay - 10);
    line("000011", "M", "KAHVI", "3", "2");
    line("000011", "M", "TEE", "2", "1");
    line("000011", "M", "POISTETTU", "5", "1");  // no longer in the register
    const int32_t sale = event("000011", "A", 0, kStartDay + 1);
    open(sale);
    // The VIP section is still empty, so all lines count: 3 × 2 + 2 × 1 + 5 × 1 = 13.
    EXPECT_EQ(total(SalesTotalMode::ExcludedClasses), Currency::fromUnits(13));
    // The section bears the group's name and the setting the class's, without their key letters;
    // this takes the 6 of KAHVI away.
    t->registry.set("VIP", "KAHVI", "x");
    EXPECT_EQ(total(SalesTotalMode::ExcludedClasses), Currency::fromUnits(7));
    EXPECT_EQ(total(SalesTotalMode::AllLines), Currency::fromUnits(13));
    t->registry.set("VIP", "*", "1");
    // "*" stands for products without a class, so the 2 of TEE goes too. POISTETTU is no product
    // in the register and its 5 still counts.
    EXPECT_EQ(total(SalesTotalMode::ExcludedClasses), Currency::fromUnits(5)) << "TEE has no class";
}

TEST(SalesTotalSettings, ModeAndStartDayFromTheRegistry) {
    TestTill t;
    // An empty setting and an unknown word both give no total.
    for (const auto& [setting, mode] : std::vector<std::pair<std::string, SalesTotalMode>>{
             {"", SalesTotalMode::None},
             {"on", SalesTotalMode::AllLines},
             {"Rajaus", SalesTotalMode::ExcludedClasses},
             {"kyllä", SalesTotalMode::None}}) {
        t->registry.set("Asiakas", "AsTilasto", setting);
        EXPECT_EQ(salesTotalMode(*t), mode) << setting;
    }
    const platform::CivilDate today = platform::civilDate(t.clock->now());
    // Without a setting the period begins on 1 January of the clock's year.
    EXPECT_EQ(salesTotalStartDay(*t), platform::dayNumber(today.year, 1, 1));
    // The setting is a day number written as text, and it is used as it stands.
    t->registry.set("Asiakas", "AsTilastoNollaa", "44927");
    EXPECT_EQ(salesTotalStartDay(*t), 44927);
}

}  // namespace
}  // namespace customers
