/*
 * Forms the sums of day totals that several settlement sections share, so that they agree on what
 * counts as an account sale.
 */
#include "dayclose/settlement_totals.h"

#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"

namespace dayclose {

using K = reports::DayTotalKind;

// Binds a reference and copies nothing: the till must outlive this object, and later changes to
// its totals show through.
SettlementTotals::SettlementTotals(const core::Till& till) : totals_(till.reportEngine.dayTotals) {}

platform::Currency SettlementTotals::accountSalesCount() const {
    return count(K::accountSales) + count(K::directInvoices) - count(K::directInvoicesWithoutGoods);
}

platform::Currency SettlementTotals::accountSalesAmount() const {
    return amount(K::accountSales) + amount(K::directInvoices) -
           amount(K::directInvoicesWithoutGoods);
}

platform::Currency SettlementTotals::receivablesChange() const {
    // Deposits are added because their totals are negative: a deposit of 20.00 is held as -20.00.
    return amount(K::accountSales) - amount(K::referenceTransfers) - amount(K::accountPayments) +
           amount(K::cashWithdrawals) + amount(K::cashDeposits) -
           amount(K::directInvoicesWithoutGoods) + amount(K::tillSettlements);
}

}  // namespace dayclose
