#pragma once
// The two sales-account listings of the register listings: the customers' balances at a date with
// their credit limits (33) and the reconciliation of the balances with the open items (81). Both
// list the customer in listingKeyRecord.

#include <cstdint>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace reports {

// The last journal record up to the end of the report window's single date.
int32_t lastRecordOfChosenDay(core::Till& till);

// The customer's balance at the end of that day: amount1 of the oldest closing record after it in
// the customer's chain, else the current balance. A balance of 0 lists nothing; otherwise the line
// (party, the balance as shown, the credit limit "LR=" of the notes) is written and the shown
// balance added to `total`.
void writeBalanceLine(core::Till& till, int32_t lastBefore, platform::Currency& total);
void writeBalanceTotal(core::Till& till, platform::Currency total);

struct ReconciliationTotals {
    platform::Currency openItems;
    platform::Currency balances;
    platform::Currency differences;
};

// The customer's open items (collective invoice lines waiting, unpaid invoice files named by the
// journal chain) against its balance; only a customer whose difference is not 0 is written and
// counted.
void writeReconciliationBlock(core::Till& till, ReconciliationTotals& totals);
void writeReconciliationTotals(core::Till& till, const ReconciliationTotals& totals);

}  // namespace reports
