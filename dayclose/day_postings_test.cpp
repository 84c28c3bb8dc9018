/*
 * Fills a fresh till's day totals, VAT totals and registry settings by hand, runs postDayTotals on
 * them and checks the account table it leaves behind. No journal is read, so each case has to
 * supply product sales, payments and VAT amounts that fit together. Two helpers turn the table
 * into a map of trimmed names and cents, and then drop the zero balances. The expected values
 * therefore name just the accounts that end with money on them, while accounts entered at zero and
 * accounts left out are checked by name.
 */
#include "dayclose/day_postings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/till.h"
#include "dayclose/account_table.h"
#include "dayclose/dayclose_state.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/money.h"
#include "tests/support/till_fixture.h"

namespace dayclose {
namespace {

using platform::Currency;
using reports::DayTotalKind;
using testing_support::cents;
using testing_support::TestTill;
using K = DayTotalKind;
using namespace platform::literals;

// The table as stored names (trailing blanks removed) and balances in cents.
std::map<std::string, int64_t> accounts(const core::Till& till) {
    // A balance's raw value holds 100 steps to the cent, so raw 1'720'000 becomes 17'200 cents.
    // The whole-number division drops any part of a cent, so a balance below one cent would show
    // here as 0.
    std::map<std::string, int64_t> out;
    for (const auto& entry : till.dayclose.accountTotals) {
        out[entry.accountName.trimmed()] = entry.balance.raw() / 100;
    }
    return out;
}

// Comparing this reduced map with the expected one also catches an account that should have no
// balance: it would stand in the map as an extra entry.
std::map<std::string, int64_t> withBalance(const std::map<std::string, int64_t>& table) {
    std::map<std::string, int64_t> out;
    for (const auto& [name, balance] : table) {
        if (balance != 0) out[name] = balance;
    }
    return out;
}

// One day: settings and totals go in, account balances come out. All amounts are in cents; a
// positive balance is a debit and a negative one a credit, so the balances of a case add up to 0.
struct DayCase {
    const char* why;
    const char* mode;           // "MyyntiErittely", nullptr: not set
    const char* vatAccounting;  // "AlvKirjanpito", nullptr: not set
    std::vector<std::pair<K, int64_t>> totals;
    std::vector<std::pair<int, int64_t>> vat;
    // Accounts that end with a balance, in cents; every other account of the table is at 0.
    std::map<std::string, int64_t> balances;
    // Accounts that must be in the table although nothing is left on them. The check is for the
    // name alone; that the balance is 0 follows from the account not being in `balances`.
    std::vector<std::string> enteredAtZero;
    // Accounts that must not be entered at all, not even at zero.
    std::vector<std::string> absent;
};

TEST(DayPostings, FromTheDayTotalsByModeAndVatAccounting) {
    // In the net cases the VAT is taken out of the gross amount: 12'200 at 22 % holds 12'200 x 22
    // / 122 = 2'200 VAT and 10'000 net. One cent at 24 % holds about 0.19 cents, which becomes
    // 0.00, so the whole cent stays on the sales account. In the last case the payments and
    // roundings credited to "Maksu" come to 23'931 of the 24'000 debited, which leaves 69 for the
    // difference. Cash is 10'000 less purchases of 1'000, and account payments are 2'000 less 500
    // and 300.
    const std::vector<DayCase> cases = {
        {"gross: each rate's gross value to its sales account, no VAT",
         nullptr,
         nullptr,
         {{K::productSales, 17'200}, {K::cashPayments, 17'200}},
         {{0, 5'000}, {22, 12'200}},
         {{"KÄTEISMAKSUT"_w, 17'200}, {"MYYNTI ( 0%)", -5'000}, {"MYYNTI (22%)", -12'200}},
         {"TUOTEMYYNNIT", "MAKSU", "PYÖRISTYKSET"_w},
         {"MYYNTIEN ALV", "TÄSMÄYTYSERO"_w}},
        {"net: the VAT apart and the net to the rate's sales account",
         "",
         "Netto",
         {{K::productSales, 12'200}, {K::cashPayments, 12'200}},
         {{22, 12'200}},
         {{"KÄTEISMAKSUT"_w, 12'200}, {"MYYNTIEN ALV", -2'200}, {"MYYNTI (22%)", -10'000}},
         {"TUOTEMYYNNIT"},
         {"TÄSMÄYTYSERO"_w}},
        {"net: a VAT of 0.00 still enters the VAT account",
         nullptr,
         "netto",
         {{K::productSales, 1}, {K::cashPayments, 1}},
         {{24, 1}},
         {{"KÄTEISMAKSUT"_w, 1}, {"MYYNTI (24%)", -1}},
         {"MYYNTIEN ALV"},
         {}},
        {"net with a mode that is neither empty nor a breakdown: the net stays on product sales",
         "rerez",
         "Netto",
         {{K::productSales, 12'200}, {K::cashPayments, 12'200}},
         {{22, 12'200}},
         {{"KÄTEISMAKSUT"_w, 12'200}, {"MYYNTIEN ALV", -2'200}, {"TUOTEMYYNNIT", -10'000}},
         {},
         {"MYYNTI (22%)"}},
        {"an unknown mode means per rate; the part of rate 0 from returns is no rate of its own",
         "rerez",
         "BRUTTO",
         {{K::productSales, -500}, {K::cashPayments, -500}},
         {{0, -500}, {100, -500}},
         {{"KÄTEISMAKSUT"_w, -500}, {"MYYNTI ( 0%)", 500}},
         {},
         {"MYYNTI (100%)", "MYYNTIEN ALV"}},
        {"what payments leave on the payment account goes to the difference",
         nullptr,
         nullptr,
         {{K::productSales, 24'000},
          {K::stockChange, 4'400},
          {K::cashPayments, 10'000},
          {K::cashPurchases, 1'000},
          {K::cashWithdrawals, 500},
          {K::cashDeposits, 300},
          {K::bankCards, 700},
          {K::otherCards, 1'100},
          {K::creditCards, 1'300},
          {K::referenceTransfers, 1'700},
          {K::accountPayments, 2'000},
          {K::directInvoices, 1'900},
          {K::accountSales, 2'300},
          {K::toInvoicing, 2'900},
          {K::roundings, 31}},
         {},
         {{"TUOTEMYYNNIT", -24'000},
          {"TUOTEVARASTO", 4'400},
          {"VSTON MUUTOS", -4'400},
          {"KÄTEISMAKSUT"_w, 9'000},
          {"KASSASTAOSTO", 1'000},
          {"KASSASTAOTOT", 500},
          {"KASSAANPANOT", 300},
          {"PANKKIKORTIT", 700},
          {"MUUT MAKSUTAVAT", 1'100},
          {"LUOTTOKORTIT", 1'300},
          {"VIITESIIRROT", 1'700},
          {"TILILLEPANOT", 1'200},
          {"LASKUTILITYS", 1'900},
          {"MYYNTITILIIN", 2'300},
          {"TILISAATAVAT", 2'900},
          {"PYÖRISTYKSET"_w, 31},
          {"TÄSMÄYTYSERO"_w, 69}},
         {"MAKSU"},
         {}},
    };
    for (const auto& c : cases) {
        // A new till for each case, since postings add to the account table and settings would
        // carry over to the next case.
        TestTill t;
        // A null setting is not written at all, so that a missing key and an empty text are tested
        // as separate inputs.
        if (c.mode) t->registry.set("Tilit", "MyyntiErittely", c.mode);
        if (c.vatAccounting) t->registry.set("Tilit", "AlvKirjanpito", c.vatAccounting);
        for (const auto& [kind, amount] : c.totals)
            t->reportEngine.dayTotals[kind].amount = cents(amount);
        // VAT totals are gross amounts by rate. They are set apart from the product sales, which
        // they must add up to if "Tuotemyynnit" is to end at 0: 5'000 + 12'200 = 17'200 in the
        // first case.
        for (const auto& [rate, amount] : c.vat) t->reportEngine.vatTotals[rate] = cents(amount);

        EXPECT_EQ(postDayTotals(*t), PostingRun::completed) << c.why;

        const auto table = accounts(*t);
        EXPECT_EQ(withBalance(table), c.balances) << c.why;
        for (const auto& name : c.enteredAtZero) EXPECT_EQ(table.count(name), 1u) << c.why << name;
        for (const auto& name : c.absent) EXPECT_EQ(table.count(name), 0u) << c.why << name;
    }
}

TEST(DayPostings, AnEmptyDayEntersTheFixedAccountsAtZero) {
    TestTill t;
    EXPECT_EQ(postDayTotals(*t), PostingRun::completed);
    // Collected from the table itself and not through accounts(), whose map would sort the names
    // again and hide a wrong order.
    std::vector<std::string> names;
    for (const auto& entry : t->dayclose.accountTotals) {
        names.push_back(entry.accountName.trimmed());
        EXPECT_EQ(entry.balance, Currency());
    }
    // ElementsAre checks the order as well as the names. "Ä" and "Ö" sort after "Z", so
    // "KÄTEISMAKSUT" follows "KASSASTAOTOT" and "PYÖRISTYKSET" follows "PANKKIKORTIT". The VAT and
    // difference accounts are missing because an empty day posts nothing to them.
    EXPECT_THAT(names, testing::ElementsAre("KASSAANPANOT", "KASSASTAOSTO", "KASSASTAOTOT",
                                            "KÄTEISMAKSUT"_w, "LASKUTILITYS", "LUOTTOKORTIT",
                                            "MAKSU", "MUUT MAKSUTAVAT", "MYYNTITILIIN",
                                            "PANKKIKORTIT", "PYÖRISTYKSET"_w, "TILILLEPANOT",
                                            "TILISAATAVAT", "TUOTEMYYNNIT", "TUOTEVARASTO",
                                            "VIITESIIRROT", "VSTON MUUTOS"));
}

// Renaming the 22 % sales account to "Maksu" makes the breakdown credit the payment account before
// the cash payment does. Gross: 12'200 - 12'200 - 12'200 leaves -12'200. Net: 12'200 - 10'000 -
// 12'200 leaves -10'000. The difference account ends at twice that amount: one half brings "Maksu"
// to 0, the other is debited to the roundings or to the VAT account, where -2'200 + 10'000 gives
// 7'800.
TEST(DayPostings, AnEarlierPostingOnTheRenamedPaymentAccountIsEvenedOut) {
    struct Case {
        const char* vatAccounting;
        std::map<std::string, int64_t> balances;
    } cases[] = {
        // No VAT posted: the difference goes to the roundings.
        {"Brutto",
         {{"KÄTEISMAKSUT"_w, 12'200}, {"PYÖRISTYKSET"_w, 12'200}, {"TÄSMÄYTYSERO"_w, -24'400}}},
        // VAT posted: to the VAT account.
        {"Netto",
         {{"KÄTEISMAKSUT"_w, 12'200}, {"MYYNTIEN ALV", 7'800}, {"TÄSMÄYTYSERO"_w, -20'000}}},
    };
    for (const auto& c : cases) {
        TestTill t;
        // The key is the sales account's name as vatRateSalesAccount builds it for 22.
        t->registry.set("Muuntotaulu", "Myynti (22%)", "Maksu");
        t->registry.set("Tilit", "AlvKirjanpito", c.vatAccounting);
        t->reportEngine.dayTotals[K::productSales].amount = cents(12'200);
        t->reportEngine.dayTotals[K::cashPayments].amount = cents(12'200);
        t->reportEngine.vatTotals[22] = cents(12'200);
        EXPECT_EQ(postDayTotals(*t), PostingRun::completed);
        EXPECT_EQ(withBalance(accounts(*t)), c.balances) << c.vatAccounting;
        EXPECT_EQ(accountBalance(*t, "Maksu"), Currency());
    }
}

}  // namespace
}  // namespace dayclose
