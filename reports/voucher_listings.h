#pragma once
// The vouchers by payment column (6), the other payments whose method begins "VM" (141), the
// payments into sales accounts (99) and the sales charged to an account or invoice (115): one
// line a closing record of the journal selection, with their totals.
//
// Report 6 splits each closing record and money movement into five columns (cash, card, other,
// account, invoice) and ends with the grand total and a total for each till 1 to 99 that has any
// amount; a till identifier that is no number 0 to 100 counts in the grand total only. Report 99
// writes a subtotal after each day. Report 141 counts the vouchers it lists.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

bool isVoucherListing(int16_t reportNumber);

// Appends the listing and its closing lines to the open report text; nothing more when the user
// cancelled on the way.
void runVoucherListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
