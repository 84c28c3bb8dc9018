#pragma once
// The listing producer: the bodies of the listing reports, written into the open report text
// after its header.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// STAND-IN until the listing reports are built: records its call ("runListingReport", detail the
// report number) and writes no body. For the cash settlement reprints 58, 97 and 98, which show
// their text themselves, it closes the report text and shows it (scrollReportView(0)).
void runListingReport(core::Till& till, int16_t reportNumber);

}  // namespace reports
