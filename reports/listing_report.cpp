#include "reports/listing_report.h"

#include <string>

#include "core/stand_in_call.h"
#include "core/till.h"
#include "reports/report_view.h"

namespace reports {

void runListingReport(core::Till& till, int16_t reportNumber) {
    core::recordStandInCall(till, "runListingReport", std::to_string(reportNumber));
    if (reportNumber != 58 && reportNumber != 97 && reportNumber != 98) return;
    // The report text's slot: the run wrote the header there.
    till.files.close(10);
    till.reportEngine.run.reportTextWriting = false;
    scrollReportView(till, 0);
}

}  // namespace reports
