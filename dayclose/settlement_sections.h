#pragma once
// The sections of the cash settlement, each a small table of the day totals under its heading,
// appended to the settlement list. They read ReportsState::dayTotals and vatTotals as the
// settlement prepared them and change only two things: the VAT table's split of the zero rate
// (vatTotals cell 0) and the invoicing line's kind 22, both kept after the run.

#include <cstdint>
#include <vector>

#include "dayclose/sales_breakdown.h"
#include "platform/currency.h"

namespace core {
struct Till;
}

namespace dayclose {

// Goods received, inventory differences and stock sold, and the stock at the start and the end.
void appendGoodsFlows(core::Till& till);

// The product sales split into account sales and cash sales when there are account sales, then
// the VAT table: the value without VAT and the VAT of every rate with sales.
void appendProductSales(core::Till& till);

// The full form: cash sales with the cash movements and the matching difference, then the
// payments by kind. The records of the day left out as damaged are named under the difference,
// which is shown whenever there are any.
// One line naming each record of the day left out as damaged.
void appendDamagedRecordLines(core::Till& till, const std::vector<int32_t>& damagedRecords);
void appendCashSettlement(core::Till& till, platform::Currency matchingDifference,
                          const std::vector<int32_t>& damagedRecords = {});

// The bookkeeping form: the payments by kind that are not 0 and, when the installation sends
// invoices as delivery notes, the sales to be invoiced; then the day posted into the account
// table and its balances listed. `cancelled` when the user cancelled the posting of a report:
// the table is then incomplete and no postings are listed.
PostingRun appendBookkeepingSettlement(core::Till& till,
                                       const std::vector<int32_t>& damagedRecords = {});

// The balances of the account table: debits, a single rule, credits, a double rule.
void appendAccountPostings(core::Till& till);

}  // namespace dayclose
