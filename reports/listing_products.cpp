#include "reports/listing_products.h"

#include "core/till.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/journal_products.h"

namespace reports {

void loadListingProductForLogRecord(core::Till& till, engine::JournalProducts& products,
                                    bool wholeProduct) {
    ListingBuffers& listing = till.reports.listing;
    if (wholeProduct) {
        products.loadForLine(till, listing.listingLogRecord, listing.listingProduct);
    } else {
        products.loadNameForLine(till, listing.listingLogRecord, listing.listingProduct);
    }
}

void addToListingAggregate(core::Till& till, std::string_view key, int16_t weight,
                           platform::Currency extraValue) {
    engine::addLineToAggregate(till, till.reports.listing.listingLogRecord, key, weight,
                               extraValue);
}

}  // namespace reports
