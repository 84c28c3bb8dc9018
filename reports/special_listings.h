#pragma once
// The settings printout (76), the cash settlement reprints (58, 97, 98), the customer benefit
// list (48) and the pick-up notice log (901).

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// STAND-IN until these listings are built: records its call ("runSpecialListing", detail the report
// number) and writes no line. The cash settlement reprints, which show their text themselves, still
// close the report text and show it (scrollReportView(0)).
void runSpecialListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
