/*
 * Sends a report number to the family of listings that writes its body: fixed tables name the
 * journal and special listings, and the other three families answer for their own numbers through
 * a predicate. The first family to claim a number runs it, and a number that none claims writes
 * nothing.
 */
#include "reports/listing_report.h"

#include <span>

#include "core/till.h"
#include "reports/cash_journal_listings.h"
#include "reports/engine/report_engine_state.h"
#include "reports/journal_listings.h"
#include "reports/register_listings.h"
#include "reports/special_listings.h"
#include "reports/voucher_listings.h"

namespace reports {

namespace {

constexpr int16_t kJournalListings[] = {1, 16, 94, 95, 124, 142, 143};
constexpr int16_t kSpecialListings[] = {48, 58, 76, 97, 98, 901};

bool among(std::span<const int16_t> numbers, int16_t number) {
    for (const int16_t listed : numbers) {
        if (listed == number) return true;
    }
    return false;
}

}  // namespace

void runListingReport(core::Till& till, int16_t reportNumber) {
    auto& run = till.reportEngine.run;
    // Cleared before the dispatch, so that a listing does not go on counting from an earlier run.
    run.progressCount = 0;
    if (isRegisterListing(reportNumber)) {
        runRegisterListing(till, reportNumber);
    } else if (among(kJournalListings, reportNumber)) {
        runJournalListing(till, reportNumber);
    } else if (isVoucherListing(reportNumber)) {
        runVoucherListing(till, reportNumber);
    } else if (isCashJournalListing(reportNumber)) {
        runCashJournalListing(till, reportNumber);
    } else if (among(kSpecialListings, reportNumber)) {
        runSpecialListing(till, reportNumber);
    }
}

}  // namespace reports
