#pragma once
// The sales summaries of the day close's bookkeeping: the product group summary (detail levels
// 2, 4 and 5) and the settlement summary with its detail rows (levels 6 to 10), appended to the
// settlement list.
//
// Not built yet: a call records "composeSalesSummary" with the level as its detail in
// Till::standInCalls and appends nothing.

#include <cstdint>

namespace core {
struct Till;
}

namespace dayclose {

void composeSalesSummary(core::Till& till, int16_t level);

}  // namespace dayclose
