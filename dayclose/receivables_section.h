#pragma once
// The receivables of a reprinted cash settlement: the customers' sales-account balances at the
// start and at the end of the reprinted stretch of the journal, read back from the current
// balances along each customer's chain of account events, and what moved them.

#include <cstdint>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace dayclose {

struct ReceivableBalances {
    // Customers with a balance at the end and at the start, and the receivables at the end
    // (the balances with the stored sign reversed).
    int32_t endCount = 0;
    int32_t startCount = 0;
    platform::Currency endSum;
};

// Every customer of the key index, its balance after record endRecord and after startRecord.
// A chain that leads to a record not older than the one before it, or beyond the journal, is
// damaged: the customer keeps the balance taken up to there.
ReceivableBalances customerBalances(core::Till& till, int32_t startRecord, int32_t endRecord);

// The section "TILISAATAVAT", only when there are receivables at the start or the end.
void appendReceivables(core::Till& till, int32_t startRecord, int32_t endRecord);

}  // namespace dayclose
