/*
 * Picks a listing by report number: isSaleLineListing is asked first, numbers 16 and 124 are
 * compared only when it declines, and a number that matches nothing leaves the till alone.
 */
#include "reports/journal_listings.h"

#include "reports/personnel_listing.h"
#include "reports/sale_line_listings.h"
#include "reports/sales_by_price.h"

namespace reports {

namespace {

constexpr int16_t kPersonnel = 16;
constexpr int16_t kSalesByPrice = 124;

}  // namespace

void runJournalListing(core::Till& till, int16_t reportNumber) {
    if (isSaleLineListing(reportNumber)) {
        runSaleLineListing(till, reportNumber);
    } else if (reportNumber == kPersonnel) {
        runPersonnelListing(till);
    } else if (reportNumber == kSalesByPrice) {
        runSalesByPrice(till);
    }
}

}  // namespace reports
