/*
 * Checks the rows that the settlement sections append, comparing whole rows as text so that
 * labels, signs and column widths are all pinned. A test fills the day totals through `set`, runs
 * one section on the fixture's till and reads the list back through `lines`. The sections append
 * to one shared list and read totals kept in the till, so a test that runs a section more than
 * once empties the list and the totals between runs. Where a section also changes its input, as
 * with the zero rate and the invoicing kind, the total is checked after the run as well.
 */
#include "dayclose/settlement_sections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/till.h"
#include "dayclose/dayclose_state.h"
#include "dayclose/settlement_list.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/money.h"
#include "tests/support/settlement_lines.h"
#include "tests/support/till_fixture.h"
#include "ui/list_box.h"

namespace dayclose {
namespace {

using platform::Currency;
using reports::DayTotalKind;
using testing::ElementsAreArray;
using testing_support::cents;
using testing_support::kBlankRow;
using testing_support::kDoubleRuleRow;
using testing_support::kSingleRuleRow;
using testing_support::rightIn;
using testing_support::TestTill;
using testing_support::totalRow;
using K = reports::DayTotalKind;
using namespace platform::literals;

// The parts add up to 37 columns: 3 for the rate, 3 blanks, 17 for the net value and 14 for the
// VAT. The caller right-aligns the rate itself, as in " 24" or "  0".
std::string vatRow(const std::string& rate, const std::string& net, const std::string& vat) {
    return rate + "   " + rightIn(net, 17) + rightIn(vat, 14);
}

// Holds one till per test and the helpers that fill and read it. `clearReports` resets only report
// data: the list rows, the registry and the account table survive it, so a test that loops must
// reset those itself where they matter.
class Sections : public testing::Test {
  protected:
    // The pass's totals, its goods flows over the same records.
    void set(K kind, int count, int64_t amountCents) {
        // The count is held as a Currency like the amount, so a count of 3 goes in as 3 whole
        // units while the amount is given in cents.
        t->reportEngine.dayTotals[kind] = {Currency::fromUnits(count), cents(amountCents)};
        // The goods flows have totals of their own; copying the row lets a test set a kind once,
        // whichever of the two tables the section reads.
        t->reports.stockFlowTotals[kind] = t->reportEngine.dayTotals[kind];
    }
    std::vector<std::string> lines() { return testing_support::settlementLines(t); }
    // The reports' part and the pass's totals, which the report engine keeps, as a new till has
    // them.
    void clearReports() {
        // Replacing the whole struct also clears `stockFlowTotals`, which `set` fills beside the
        // day totals.
        t->reports = {};
        t->reportEngine.dayTotals = {};
        t->reportEngine.vatTotals = {};
    }
    // The three rows that open a section: a blank, the heading and a double rule.
    std::vector<std::string> head(const std::string& heading) {
        return {kBlankRow, heading, kDoubleRuleRow};
    }
    // Takes `a` by value and extends that copy, so a caller's vector stays as it was and calls can
    // be nested.
    static std::vector<std::string> join(std::vector<std::string> a,
                                         const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    TestTill t;
};

// The opening amount is 5000.00 less the change of 100.00, giving 4900.00. The opening count is
// 120 less the 1 product created, giving 119; the change's own count of 9 appears only on its
// line. Goods received take their count from `purchases` and their amount from `goodsReceived`,
// and stock sold is shown with its sign turned, 40.00 as -40.00.
TEST_F(Sections, GoodsFlowsShowTheOpeningStockAsTheClosingStockLessTheChange) {
    set(K::purchases, 3, 0);
    set(K::goodsReceived, 0, 15'000);
    set(K::inventoryChanges, 2, -1'000);
    set(K::stockSold, 4, 4'000);
    set(K::closingStock, 120, 500'000);
    set(K::productsCreated, 1, 0);
    set(K::stockChange, 9, 10'000);
    appendGoodsFlows(*t);
    EXPECT_THAT(
        lines(),
        ElementsAreArray(
            join(head(" TAVARAVIRRAT       RIV        SUMMAT "),
                 {totalRow(" Tavarantulot", 3, "150.00"), totalRow(" Inventoinnit", 2, "-10.00"),
                  totalRow(" Myyntikäyttö"_w, 4, "-40.00"), kSingleRuleRow,
                  totalRow(" Alkuvarastot", 119, "4900.00"), totalRow(" Muutos (+/-)", 9, "100.00"),
                  totalRow(" Loppuvarasto", 120, "5000.00"), kSingleRuleRow})));
}

// Account sales are 50.00 + 20.00 - 5.00 = 65.00 with a count of 1 + 1 - 1 = 1, which leaves
// 134.00 - 65.00 = 69.00 and 5 - 1 = 4 vouchers as cash sales. Without account sales a single line
// carries the whole 134.00 and no sum line follows.
TEST_F(Sections, ProductSalesWithAndWithoutAccountSales) {
    const std::string heading = " TUOTEMYYNNIT       KPL        SUMMAT ";
    const std::string vatHeading = " ALV-%----------VEROTON------VERO-EUR";
    struct Case {
        const char* why;
        bool accountSales;
        const char* zeroRates;  // "NollaAlvit"
        std::vector<std::string> expected;
        // With the split on, the returns of -3.00 in cell 100 are taken out of the 7.00 in cell 0,
        // which leaves 10.00 there. With it off, cell 0 keeps 7.00 and cell 100 adds no line.
        int64_t zeroRateAfter;  // vatTotals(0) after the run, in cents
    } cases[] = {
        {"cash only: one line with every voucher", false, "",
         join(head(heading),
              {totalRow(" Käteismyynti"_w, 5, "134.00"), kBlankRow, vatHeading,
               vatRow("  0", "7.00", "0.00"), vatRow(" 24", "100.00", "24.00"), kSingleRuleRow}),
         700},
        {"account sales apart, the zero rate's returns on a line of their own", true, "On",
         join(head(heading),
              {totalRow(" Tiliinmyynti", 1, "65.00"), totalRow(" Käteismyynti"_w, 4, "69.00"),
               kSingleRuleRow, totalRow(" Tuotemyynnit", 5, "134.00"), kBlankRow, vatHeading,
               vatRow("  0", "-3.00", "0.00"), vatRow("  0", "10.00", "0.00"),
               vatRow(" 24", "100.00", "24.00"), kSingleRuleRow}),
         1'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The section appends, so rows of the previous case would otherwise stand before the
        // expected ones.
        t.app.form<reports::ReportWindow>(*t).raplistc.clear();
        clearReports();
        set(K::saleVouchers, 5, 0);
        set(K::productSales, 0, 13'400);
        // The cleared totals stay at 0 in the cash-only case, and that is what selects the
        // single-line form.
        if (c.accountSales) {
            set(K::accountSales, 1, 5'000);
            set(K::directInvoices, 1, 2'000);
            set(K::directInvoicesWithoutGoods, 1, 500);
        }
        // Set in both cases, since `clearReports` leaves the registry alone and the setting
        // decides whether the zero rate is split.
        t->registry.set("Asiakas", "NollaAlvit", c.zeroRates);
        auto& vat = t->reportEngine.vatTotals;
        vat[0] = cents(700);
        vat[100] = cents(-300);
        // The totals hold values with VAT: 124.00 at 24 % becomes 100.00 and 24.00.
        vat[24] = cents(12'400);
        appendProductSales(*t);
        EXPECT_THAT(lines(), ElementsAreArray(c.expected));
        EXPECT_EQ(t->reportEngine.vatTotals[0], cents(c.zeroRateAfter));
    }
}

// The net value is rounded to cents and the VAT is what remains, so the two add up to the gross
// value: 10.00 at 24 % is 8.0645, shown as 8.06 and 1.94. A negative total splits the same way,
// -11.40 at 14 % into -10.00 and -1.40. A rate whose total is 0 gets no line.
TEST_F(Sections, VatTableSplitsEachRateToCents) {
    struct Case {
        int rate;
        int64_t grossCents;
        std::vector<std::string> lines;  // the rate's lines of the table
    } cases[] = {
        {24, 12'400, {vatRow(" 24", "100.00", "24.00")}},
        {24, 1'000, {vatRow(" 24", "8.06", "1.94")}},
        {14, -1'140, {vatRow(" 14", "-10.00", "-1.40")}},
        {0, 500, {vatRow("  0", "5.00", "0.00")}},
        {99, 1'990, {vatRow(" 99", "10.00", "9.90")}},
        {24, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        t.app.form<reports::ReportWindow>(*t).raplistc.clear();
        clearReports();
        t->reportEngine.vatTotals[c.rate] = cents(c.grossCents);
        appendProductSales(*t);
        // For the zero total the range below is empty, because the closing rule then follows the
        // table heading directly.
        const auto all = lines();
        // Heading block, the one cash line, blank and table heading; then the rate; then a rule.
        const std::vector<std::string> rateLines(all.begin() + 6, all.end() - 1);
        EXPECT_THAT(rateLines, ElementsAreArray(c.lines));
        EXPECT_EQ(all.back(), kSingleRuleRow);
    }
}

TEST_F(Sections, CashSettlementOfTheFullForm) {
    const std::string heading = " KASSATILITYS       KPL        SUMMAT ";
    // Every line filled: one account sale, a deposit, a payment at the till without goods, a
    // cash purchase and a withdrawal, roundings, card and other payments with a return.
    set(K::saleVouchers, 6, 0);
    set(K::productSales, 0, 30'000);
    set(K::accountSales, 1, 5'000);
    set(K::cashDeposits, 1, -2'000);
    set(K::tillSettlements, 1, -100);
    set(K::cashPurchases, 1, 500);
    set(K::cashWithdrawals, 1, 1'000);
    set(K::roundings, 2, 4);
    set(K::cashPayments, 4, 20'000);
    set(K::bankCards, 1, 3'000);
    set(K::otherCards, 1, -400);
    appendCashSettlement(*t, cents(2));
    EXPECT_THAT(
        lines(),
        ElementsAreArray(
            join(head(heading),
                 {totalRow(" Käteismyynti"_w, 5, "250.00"), totalRow(" Kassaanpanot", 1, "20.00"),
                  totalRow(" Tilisaatavat", 1, "1.00"), totalRow(" Kassastaotot", 2, "-15.00"),
                  totalRow(" Pyöristykset"_w, 2, "-0.04"),
                  " Täsmäytysero"_w + std::string(10, ' ') + rightIn("0.02", 14), kSingleRuleRow,
                  totalRow(" Käteismaksut"_w, 5, "195.00"), totalRow(" Pankkikortit", 1, "30.00"),
                  " Muu maksutapa" + rightIn("1", 9) + rightIn("-4.00", 14),
                  totalRow(" Luottokortit", 0, "0.00"), kSingleRuleRow})));

    // A day without records: only the lines shown whatever their values.
    t.app.form<reports::ReportWindow>(*t).raplistc.clear();
    clearReports();
    // A difference of 0 without damaged records leaves its line out, as do the cash movements and
    // the other payments at 0. Cash sales, cash payments, bank cards and credit cards stay even at
    // 0.
    appendCashSettlement(*t, Currency());
    EXPECT_THAT(lines(),
                ElementsAreArray(join(
                    head(heading),
                    {totalRow(" Käteismyynti"_w, 0, "0.00"), kSingleRuleRow,
                     totalRow(" Käteismaksut"_w, 0, "0.00"), totalRow(" Pankkikortit", 0, "0.00"),
                     totalRow(" Luottokortit", 0, "0.00"), kSingleRuleRow})));
}

// The invoicing total is reset only when its line is shown. With delivery notes the row is listed
// as -30.00 and then empty; with ordinary invoices it is not listed and keeps its count of 1 and
// its -30.00.
TEST_F(Sections, BookkeepingFormListsPaymentsAndZeroesTheInvoicingItShows) {
    const std::string heading = " KASSATILITYS       KPL        SUMMAT ";
    for (const bool deliveryNotes : {true, false}) {
        SCOPED_TRACE(deliveryNotes);
        t.app.form<reports::ReportWindow>(*t).raplistc.clear();
        clearReports();
        // The account table lies outside what `clearReports` resets, so it is emptied here to keep
        // the first pass's balances out of the second.
        t->dayclose.accountTotals.clear();
        t->registry.set("Asiakas", "LaskuMuoto", deliveryNotes ? "Lähete"_w : "Lasku");
        set(K::productSales, 0, 12'000);
        set(K::cashPayments, 2, 10'000);
        set(K::bankCards, 1, 5'000);
        set(K::toInvoicing, 1, -3'000);
        // The whole 120.00 of product sales lies at the zero rate. It also equals the payments:
        // 100.00 in cash and 50.00 by card less the 30.00 to invoicing.
        t->reportEngine.vatTotals[0] = cents(12'000);
        EXPECT_EQ(appendBookkeepingSettlement(*t), PostingRun::completed);

        std::vector<std::string> cash = {totalRow(" Käteismaksut"_w, 2, "100.00"),
                                         totalRow(" Pankkikortit", 1, "50.00")};
        if (deliveryNotes) cash.push_back(totalRow(" Laskutukseen", 1, "-30.00"));
        cash.push_back(kSingleRuleRow);
        const auto expected =
            join(join(head(heading), cash), head(" KIRJANPITOON                  SUMMAT "));
        const auto all = lines();
        // Stops the test when there are too few rows, since the range below would otherwise run
        // past the end of `all`.
        ASSERT_GE(all.size(), expected.size());
        // Only the rows up to the postings heading are compared as text; the postings after it are
        // checked by number.
        EXPECT_THAT(std::vector(all.begin(), all.begin() + static_cast<long>(expected.size())),
                    ElementsAreArray(expected));
        EXPECT_EQ(all.back(), kDoubleRuleRow);
        EXPECT_EQ(t->reportEngine.dayTotals[K::toInvoicing],
                  (deliveryNotes ? reports::DayTotalRow{}
                                 : reports::DayTotalRow{Currency::fromUnits(1), cents(-3'000)}));
        // The postings balance; each is listed once.
        const auto postings =
            std::count_if(all.begin() + static_cast<long>(expected.size()), all.end(),
                          [](const std::string& line) {
                              // " Per " opens a debit and " An  " a credit. Counting these
                              // openings counts a posting once even when its amount stands on a
                              // row of its own.
                              return line.starts_with(" Per ") || line.starts_with(" An  ");
                          });
        const auto withBalance =
            std::count_if(t->dayclose.accountTotals.begin(), t->dayclose.accountTotals.end(),
                          [](const AccountTotalRecord& a) { return a.balance != Currency(); });
        // Accounts with a balance of 0 are not listed, so the number of postings is the number of
        // accounts with another balance.
        EXPECT_EQ(postings, withBalance);
    }
}

TEST_F(Sections, AccountPostingsDebitsThenCreditsWithTheAmountInColumn37) {
    const auto account = [](const std::string& name, int64_t amountCents) {
        return AccountTotalRecord{platform::FixedString<25>(name), cents(amountCents)};
    };
    t->dayclose.accountTotals = {account("KASSA", 10'000), account("MYYNTI", -11'234),
                                 account("MYYNTISAAMISET ULKOMAISET", 123'450),
                                 account("TYHJÄ"_w, 0), account("ÄLV"_w, -10)};
    appendAccountPostings(*t);
    EXPECT_THAT(lines(),
                ElementsAreArray(join(
                    head(" KIRJANPITOON                  SUMMAT "),
                    {" Per Kassa" + rightIn("100.00", 27),
                     " Per Myyntisaamiset ulkomaiset" + std::string(8, ' '), rightIn("1234.50", 37),
                     kSingleRuleRow, " An  Myynti" + rightIn("112.34", 26),
                     " An  Älv"_w + rightIn("0.10", 29), kDoubleRuleRow})));
}

}  // namespace
}  // namespace dayclose
