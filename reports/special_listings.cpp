/*
 * Passes a report number on to its listing. For 76 the finished lines are written to the report
 * text here, while the other listings do their own writing; an unlisted number returns with
 * nothing written.
 */
#include "reports/special_listings.h"

#include "core/till.h"
#include "reports/engine/report_text.h"

namespace reports {

void runSpecialListing(core::Till& till, int16_t reportNumber) {
    switch (reportNumber) {
        case 76:
            for (const std::string& line : settingsTreeLines(till.registry)) {
                engine::writeReportLine(till, line);
            }
            return;
        case 58:
        case 97:
        case 98:
            return runSettlementReprint(till);
        case 48:
            return runBenefitListing(till);
        case 901:
            return runPickupLogListing(till);
        default:
            return;
    }
}

}  // namespace reports
