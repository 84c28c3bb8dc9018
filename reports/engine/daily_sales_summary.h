#pragma once
// The daily sales summary (reports 78 and 128): a line a day with the takings by way of payment,
// bank cards, bank credit cards, credit cards, invoices and cash, and the day's total, then a
// total line for the period. 128 leaves the invoices out and counts the cash deposits and
// withdrawals in the cash.

namespace core {
struct Till;
}

namespace reports::engine {

// The body into the open report text, from the journal selection open in its slot; nothing for
// a selection without closing or money records. A cancelled run stops at once.
void runDailySalesSummary(core::Till& till);

}  // namespace reports::engine
