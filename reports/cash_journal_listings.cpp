#include "reports/cash_journal_listings.h"

#include <string>

#include "core/stand_in_call.h"

namespace reports {

void runCashJournalListing(core::Till& till, int16_t reportNumber) {
    core::recordStandInCall(till, "runCashJournalListing", std::to_string(reportNumber));
}

}  // namespace reports
