#pragma once
// The listings of the selected journal lines (1, 94, 95, 142, 143), the personnel listing with
// rights (16) and the sales statistics per product and price (124).

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// STAND-IN until these listings are built: records its call ("runJournalListing", detail the report
// number) and writes no line.
void runJournalListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
