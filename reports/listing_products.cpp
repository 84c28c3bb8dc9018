#include "reports/listing_products.h"

#include <algorithm>
#include <cstddef>

#include <optional>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"

namespace reports {

void loadListingProductForLogRecord(core::Till& till, engine::JournalProducts& products,
                                    bool wholeProduct) {
    engine::ListingBuffers& listing = till.reportEngine.listing;
    if (wholeProduct) {
        products.loadForLine(till, listing.listingLogRecord, listing.listingProduct);
    } else {
        products.loadNameForLine(till, listing.listingLogRecord, listing.listingProduct);
    }
}

std::string saleLineExtraText(const core::Till& till, const core::LogRecord& line,
                              core::RecordCache<core::LogTextRecord>* texts) {
    if (line.link < 1) return {};
    const std::optional<core::LogTextRecord> text =
        texts != nullptr
            ? texts->read(line.link)
            : core::readRecord<core::LogTextRecord>(till.files.at(core::kJournalSlot), line.link);
    if (!text || text->recordType.view() != "T") return {};
    return text->lineText.str();
}

std::string formatListingQuantity(const core::Till& till, platform::Currency quantity, int width) {
    std::string text;
    appendListingQuantity(text, till, quantity, width);
    return text;
}

void appendListingQuantity(std::string& out, const core::Till& till, platform::Currency quantity,
                           int width) {
    const std::size_t from = out.size();
    core::appendAmount(out, quantity, 100);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '.',
                 till.systemDecimalSeparator);
    const std::size_t length = out.size() - from;
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    if (length >= w) {
        out.erase(from, length - w);
    } else {
        out.insert(from, w - length, ' ');
    }
}

void addToListingAggregate(core::Till& till, std::string_view key, int16_t weight,
                           platform::Currency extraValue) {
    engine::addLineToAggregate(till, till.reportEngine.listing.listingLogRecord, key, weight,
                               extraValue);
}

}  // namespace reports
