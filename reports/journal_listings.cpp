#include "reports/journal_listings.h"

#include <string>

#include "core/stand_in_call.h"

namespace reports {

void runJournalListing(core::Till& till, int16_t reportNumber) {
    core::recordStandInCall(till, "runJournalListing", std::to_string(reportNumber));
}

}  // namespace reports
