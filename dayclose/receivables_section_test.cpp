#include "dayclose/receivables_section.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/settlement_lines.h"
#include "tests/support/till_fixture.h"
#include "ui/list_box.h"

namespace dayclose {
namespace {

using platform::Currency;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::bytesOf;
using testing_support::cents;
using testing_support::TestTill;
using testing_support::totalRow;
using testing_support::writeBytes;
using K = reports::DayTotalKind;

core::LogRecord event(char type, int64_t balanceCents, int32_t link) {
    core::LogRecord r;
    r.recordType = std::string(1, type);
    r.amount1 = cents(balanceCents);
    r.link = link;
    return r;
}

core::KeyRecord key(int32_t number, const std::string& text, int64_t balanceCents,
                    int32_t lastEvent) {
    core::KeyRecord k;
    k.recordNumber = number;
    k.key = text;
    k.amount = cents(balanceCents);
    k.lastEventRecord = lastEvent;
    return k;
}

// The reprinted stretch is records 3 to 5 (start record 2, end record 5). Balances are stored
// with the sign reversed: -150.00 is a debt of 150.00.
class Receivables : public testing::Test {
  protected:
    void writeRegister(const std::vector<core::KeyRecord>& sortedKeys) {
        std::string keys;
        for (const auto& k : sortedKeys) keys += bytesOf(k);
        writeBytes(t.folder->file("DALMO.005"), keys);
        writeBytes(t.folder->file("DALMO.006"), keys);
        const std::vector<core::LogRecord> journal = {
            event('M', 0, 0),        // 1
            event('M', 0, 0),        // 2
            event('A', 0, 0),        // 3: first customer's first sale, before it nothing owed
            event('A', -2'500, 1),   // 4: second customer owed 25.00 before it
            event('M', 0, 0),        // 5
            event('A', -10'000, 3),  // 6: first customer, after the stretch
            event('A', -99'900, 4),  // 7: reached by a negative link: its balance is not taken
            event('A', -6'000, 8),   // 8: a chain pointing at itself
        };
        std::string bytes;
        for (const auto& r : journal) bytes += bytesOf(r);
        writeBytes(t.folder->file("DALMO.004"), bytes);
        core::manageDataFiles(*t, 0);
    }
    std::vector<std::string> lines() { return testing_support::settlementLines(t); }
    void set(K kind, int count, int64_t amountCents) {
        t->reportEngine.dayTotals[kind] = {Currency::fromUnits(count), cents(amountCents)};
    }

    TestTill t;
};

TEST_F(Receivables, BalancesAreReadBackAlongEachCustomersChain) {
    writeRegister({
        key(1, "A*", 0, 0), key(2, "AASIAKAS 1", -15'000, 6), key(3, "AASIAKAS 2", -4'000, -7),
        key(4, "AASIAKAS 3", -1'000, 8),  // damaged: keeps 60.00 taken before the loop
        key(5, "AASIAKAS 4", 0, 0),
        key(6, "AASIAKAS 5", -500, 50),  // beyond the journal: the current balance stays
        key(7, "CRYHMA", -99'900, 0),    // not a customer: the walk ends before it
    });
    const ReceivableBalances b = customerBalances(*t, 2, 5);
    EXPECT_EQ(b.endCount, 4);
    EXPECT_EQ(b.endSum, cents(100 * 100 + 4'000 + 6'000 + 500));
    EXPECT_EQ(b.startCount, 3);

    // Account sales 30.00, payments 10.00, one payment of 1.00 at the till without goods lines:
    // the receivables changed by 19.00; the payment's count and amount cancel, so it has no
    // line here.
    set(K::accountSales, 1, 3'000);
    set(K::accountPayments, 1, 1'000);
    set(K::tillSettlements, 1, -100);
    appendReceivables(*t, 2, 5);
    const std::string& single = testing_support::kSingleRuleRow;
    EXPECT_THAT(
        lines(),
        ElementsAre(testing_support::kBlankRow, " TILISAATAVAT       KPL        SUMMAT ",
                    testing_support::kDoubleRuleRow, totalRow(" Tiliinmyynti", 1, "30.00"),
                    totalRow(" Tilillepanot", 1, "-10.00"), single,
                    totalRow(" Saatavat alk", 3, "186.00"), totalRow(" Muutos (+/-)", 1, "19.00"),
                    totalRow(" Saatavat lop", 4, "205.00"), single));
}

// The one Long whose sign cannot be dropped, as a key's last event or as an event's link, leads
// to no record: the walk ends there as at any damaged link, keeping the balance it had.
TEST_F(Receivables, TheLowestLongAsALinkEndsTheWalkAsADamagedOne) {
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    writeRegister(
        {key(1, "A*", 0, 0), key(2, "AASIAKAS 1", -300, kLowest), key(3, "AASIAKAS 2", -700, 9)});
    std::string journal = testing_support::readBytes(t.folder->file("DALMO.004"));
    journal += bytesOf(event('A', -7'000, kLowest));  // 9: after the stretch
    writeBytes(t.folder->file("DALMO.004"), journal);
    core::manageDataFiles(*t, 0);
    const ReceivableBalances b = customerBalances(*t, 2, 5);
    EXPECT_EQ(b.endCount, 2);
    EXPECT_EQ(b.endSum, cents(300 + 7'000));
    EXPECT_EQ(b.startCount, 2);
}

TEST_F(Receivables, SectionOnlyWithReceivablesAtTheStartOrTheEnd) {
    writeRegister({key(1, "A*", 0, 0), key(2, "AASIAKAS 1", 0, 0)});
    appendReceivables(*t, 2, 5);
    EXPECT_THAT(lines(), IsEmpty());

    // Nobody owes anything at the end, yet reference transfers paid 12.00 of the start's debts.
    set(K::referenceTransfers, 2, 1'200);
    set(K::directInvoices, 1, 500);
    appendReceivables(*t, 2, 5);
    const auto all = lines();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[4], totalRow(" Viitesiirrot", 2, "-12.00"));
    EXPECT_EQ(all[5], totalRow(" Laskutilitys", 1, "-5.00"));
    EXPECT_EQ(all[7], totalRow(" Saatavat alk", 0, "12.00"));
    EXPECT_EQ(all[9], totalRow(" Saatavat lop", 0, "0.00"));
}

}  // namespace
}  // namespace dayclose
