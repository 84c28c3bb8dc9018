#pragma once
// The cash voucher journal (32) and the money movements (131).
//
// 32 lists every voucher of the selection: its sale and free text lines, the last with the
// voucher's total when its closing record comes, then the posting lines of the closing record or
// money movement by its payment kind, and ends with the count and total of the closing records,
// the payments row and the sales VAT table. A line that no closing record follows is dropped with
// its sum. 131 takes only the money movements and ends with the deposits, the withdrawals and
// both together. Quantities use the desktop's decimal sign, amounts ".".

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

bool isCashJournalListing(int16_t reportNumber);

// Appends the listing and its closing lines to the open report text; nothing more when the user
// cancelled on the way.
void runCashJournalListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
