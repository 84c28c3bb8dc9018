#pragma once
// The vouchers by payment column (6), the other payments (141) and the sales-account payments
// and charges (99, 115).

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// STAND-IN until these listings are built: records its call ("runVoucherListing", detail the report
// number) and writes no line.
void runVoucherListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
