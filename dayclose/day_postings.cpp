/*
 * Posts the day's totals to the bookkeeping accounts as double entries. Sales are first split by
 * breakdown, VAT rate or both, as the settings say. The product sales are then debited to the
 * account "Maksu", and each kind of payment is credited to it, so what remains there is the part
 * of the sales that the payments do not explain. That remainder is either posted to a difference
 * account or handed to the caller. The order matters, because balances are read between the
 * postings.
 */
#include "dayclose/day_postings.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "core/till.h"
#include "dayclose/account_table.h"
#include "dayclose/bookkeeping_settings.h"
#include "dayclose/dayclose_state.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"

namespace dayclose {

using platform::Currency;
using reports::DayTotalKind;
using namespace platform::literals;

namespace {

constexpr const char* kPayment = "Maksu";
constexpr const char* kSalesVat = "Myyntien alv";
// Rates 0 to 99; vatTotals holds no other.
constexpr int kPostedRates = 100;

// Every kind of payment to its own account: debit it, credit "Maksu".
struct PaymentPosting {
    std::string account;
    Currency amount;
};

// Totals contained in another are taken out of it and given their own line, so nothing is posted
// twice. With cash payments of 100 and cash purchases of 30 the lines are 70 and 30, together
// still 100. Account payments are likewise reduced by withdrawals and deposits.
std::array<PaymentPosting, 13> paymentPostings(const reports::DayTotals& totals) {
    const auto amount = [&](DayTotalKind kind) { return totals[kind].amount; };
    using K = DayTotalKind;
    return {{
        {"Käteismaksut"_w, amount(K::cashPayments) - amount(K::cashPurchases)},
        {"Kassastaosto", amount(K::cashPurchases)},
        {"Kassastaotot", amount(K::cashWithdrawals)},
        {"Kassaanpanot", amount(K::cashDeposits)},
        {"Pankkikortit", amount(K::bankCards)},
        {"Muut maksutavat", amount(K::otherCards)},
        {"Luottokortit", amount(K::creditCards)},
        {"Viitesiirrot", amount(K::referenceTransfers)},
        {"Tilillepanot",
         amount(K::accountPayments) - amount(K::cashWithdrawals) - amount(K::cashDeposits)},
        {"Laskutilitys", amount(K::directInvoices)},
        {"Myyntitiliin", amount(K::accountSales)},
        {"Tilisaatavat", amount(K::toInvoicing)},
        {"Pyöristykset"_w, amount(K::roundings)},
    }};
}

// nullopt means that no breakdown takes the place of the posting by VAT rate.
// perVatRateAndSettlements falls here too, and postDayTotals handles its settlements separately.
std::optional<BreakdownKind> breakdownKindOf(SalesBreakdownMode mode) {
    switch (mode) {
        case SalesBreakdownMode::specialCustomer:
            return BreakdownKind::specialCustomer;
        case SalesBreakdownMode::productClass:
            return BreakdownKind::productClass;
        case SalesBreakdownMode::productGroup:
            return BreakdownKind::productGroup;
        default:
            return std::nullopt;
    }
}

// Net VAT accounting: the VAT of each rate to "Myyntien alv" and, with no breakdown named, the
// net to the rate's sales account. True when a VAT amount was posted.
bool postVatApart(core::Till& till, const BookkeepingSettings& settings) {
    bool posted = false;
    const auto& vat = till.reportEngine.vatTotals;
    for (int p = 0; p < kPostedRates; ++p) {
        if (vat[p] == Currency()) continue;
        // In cents, as the product sales are posted: prices of three decimals leave fractions.
        const Currency gross = roundToCents(vat[p]);
        // The net is worked out from the unrounded total and then rounded, and the VAT is the
        // difference of the two rounded amounts. Net and VAT therefore add up to the rounded
        // gross: if 124.00 gives a net of 100.00, the VAT is 24.00.
        const Currency net = roundToCents(netOfVat(vat[p], p));
        postDoubleEntry(till, kProductSales, kSalesVat, gross - net);
        posted = true;
        if (settings.breakdownEmpty) {
            postDoubleEntry(till, kProductSales, vatRateSalesAccount(p), net);
        }
    }
    return posted;
}

}  // namespace

std::string vatRateSalesAccount(int percent) {
    std::array<char, 24> name{};
    // The rate is padded to two places, so 5 gives "Myynti ( 5%)" and 24 gives "Myynti (24%)". The
    // blank is part of the account's name.
    std::snprintf(name.data(), name.size(), "Myynti (%2d%%)", percent);
    return name.data();
}

PostingRun postDayTotals(core::Till& till, Currency* unposted) {
    const BookkeepingSettings settings = readBookkeepingSettings(till);
    const auto& vat = till.reportEngine.vatTotals;
    const auto& totals = till.reportEngine.dayTotals;

    if (const auto kind = breakdownKindOf(settings.breakdown)) {
        // A cancelled breakdown ends the run before any payment is posted, and the caller learns
        // of it from the result.
        if (postSalesBreakdown(till, *kind) == PostingRun::cancelled) return PostingRun::cancelled;
    } else if (settings.grossVatAccounting) {
        for (int p = 0; p < kPostedRates; ++p) {
            if (vat[p] != Currency()) {
                postDoubleEntry(till, kProductSales, vatRateSalesAccount(p), roundToCents(vat[p]));
            }
        }
    }
    // This comes on top of the posting by rate above, not instead of it.
    if (settings.breakdown == SalesBreakdownMode::perVatRateAndSettlements &&
        postSalesBreakdown(till, BreakdownKind::invoiceSettlements) == PostingRun::cancelled) {
        return PostingRun::cancelled;
    }
    // Under gross accounting the && keeps postVatApart from being called at all, so no VAT is
    // split off.
    const bool vatPosted = !settings.grossVatAccounting && postVatApart(till, settings);

    const Currency productSales = totals[DayTotalKind::productSales].amount;
    postDoubleEntry(till, kPayment, kProductSales, productSales);
    // Differs only when an earlier posting reached the account "Maksu" is renamed to.
    const Currency difference = accountBalance(till, kPayment) - productSales;
    if (difference != Currency()) {
        postDoubleEntry(till, kPayment, vatPosted ? kSalesVat : "Pyöristykset"_w, difference);
    }
    postDoubleEntry(till, "Tuotevarasto", "Vston muutos", totals[DayTotalKind::stockChange].amount);
    for (const auto& posting : paymentPostings(totals)) {
        postDoubleEntry(till, posting.account, kPayment, posting.amount);
    }

    // Read only after all payments are credited: sales of 500 against payments of 497 leave 3.
    const Currency residual = accountBalance(till, kPayment);
    if (unposted != nullptr) {
        *unposted = residual;
        // Account numbers count from 1 and the table from 0. The balance is cleared because the
        // caller now holds the amount, which would otherwise stand in both places.
        till.dayclose.accountTotals[findOrAddAccount(till, kPayment) - 1].balance = Currency();
    } else if (residual != Currency()) {
        // Crediting "Maksu" with its own remainder brings the account to zero.
        postDoubleEntry(till, "Täsmäytysero"_w, kPayment, residual);
    }
    return PostingRun::completed;
}

}  // namespace dayclose
