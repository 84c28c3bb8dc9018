#include "reports/special_listings.h"

#include <string>

#include "core/stand_in_call.h"
#include "core/till.h"
#include "reports/engine/report_text.h"
#include "reports/report_view.h"

namespace reports {

void runSpecialListing(core::Till& till, int16_t reportNumber) {
    core::recordStandInCall(till, "runSpecialListing", std::to_string(reportNumber));
    if (reportNumber != 58 && reportNumber != 97 && reportNumber != 98) return;
    engine::closeReportText(till);
    scrollReportView(till, 0);
}

}  // namespace reports
