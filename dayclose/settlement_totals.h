#pragma once
// The day totals as the cash settlement reads them: count and amount of a kind, and the sums of
// kinds its sections share.

#include "platform/currency.h"
#include "reports/reports_state.h"

namespace core {
struct Till;
}

namespace dayclose {

class SettlementTotals {
  public:
    explicit SettlementTotals(const core::Till& till);

    platform::Currency count(reports::DayTotalKind kind) const { return totals_[kind].count; }
    platform::Currency amount(reports::DayTotalKind kind) const { return totals_[kind].amount; }

    // Sales paid by sales account, invoice or collective invoice, and invoices outside the
    // receivables ledger less those of them without goods lines.
    platform::Currency accountSalesCount() const;
    platform::Currency accountSalesAmount() const;
    // How much the customers' balances changed: account sales less what was paid on the accounts.
    platform::Currency receivablesChange() const;

  private:
    const reports::DayTotals& totals_;
};

// True when every value is 0: the conditions that add absolute values.
template <class... Values>
bool isZero(Values... values) {
    return ((values == platform::Currency()) && ...);
}

}  // namespace dayclose
