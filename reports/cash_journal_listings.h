#pragma once
// The cash voucher journal (32) and the money movements (131).

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// STAND-IN until these listings are built: records its call ("runCashJournalListing", detail the
// report number) and writes no line.
void runCashJournalListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
