#pragma once
// The sales summaries of the day close's bookkeeping, appended to the settlement list: the gross
// sales by product group TUOTERYHMÄERITTELY (detail levels 2, 4 and 5) and the settlement summary
// TILITYKSET by product group (6), product class (7, 8) or supplier (9, 10), whose levels also
// write one detail row per sale line (dayclose/detail_rows.h), have them sorted and, when the user
// asks, printed as detail pages (dayclose/detail_rows_print.h).
//
// Every row is read back from the aggregation work files from the highest key to the lowest. The
// selection DALMOTAP.TMP stays for the sales export of the same day close.

#include <cstdint>

namespace core {
struct Till;
}

namespace dayclose {

void composeSalesSummary(core::Till& till, int16_t level);

}  // namespace dayclose
