#pragma once
// The listings of the selected journal lines (1, 94, 95, 142, 143), the personnel listing with
// rights (16) and the sales statistics per product and price (124).

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// Appends the body of the listing of the report number to the open report text; other numbers
// write nothing.
void runJournalListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
