#include "reports/listing_products.h"

#include <algorithm>
#include <cstddef>

#include <optional>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"

namespace reports {

void loadListingProductForLogRecord(core::Till& till, engine::JournalProducts& products) {
    engine::ListingBuffers& listing = till.reportEngine.listing;
    products.loadForLine(till, listing.listingLogRecord, listing.listingProduct);
}

ListingNames::ListingNames(core::Till& till, engine::JournalProducts& products)
    : till_(till), products_(products), codes_(till.reportEngine.lineCodes) {
    // The products' snapshot is loaded with `products`.
    codes_.start(1, core::recordCount(till.files.at(core::kJournalSlot), core::LogRecord::kSize),
                 till.reportEngine.productSnapshot);
    entries_.assign(static_cast<std::size_t>(codes_.size()), nullptr);
}

void ListingNames::load(int32_t record) {
    load(record, till_.reportEngine.listing.listingLogRecord);
}

void ListingNames::load(int32_t record, const core::LogRecord& line) {
    engine::ListingBuffers& listing = till_.reportEngine.listing;
    const engine::LineCodes::Numbered numbered = codes_.number(record, line);
    if (numbered.added) {
        // A register's code is numbered by its product's record, any other after them.
        if (entries_.size() < static_cast<std::size_t>(codes_.size()))
            entries_.resize(static_cast<std::size_t>(codes_.size()), nullptr);
        entries_[static_cast<std::size_t>(numbered.number)] = products_.nameEntry(line.itemCode);
    }
    products_.loadNameForLine(till_, line, listing.listingProduct,
                              entries_[static_cast<std::size_t>(numbered.number)]);
}

void ListingNames::prefetch(const core::LogRecord& line) const {
    codes_.prefetch(line);
    // A line that links to no earlier line is its product's first in the journal: its code is
    // searched in the register.
    if (line.productChainLink < 1) till_.reportEngine.productSnapshot.prefetchPlace(line.itemCode);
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

void layListingQuantity(char* field, const core::Till& till, platform::Currency quantity,
                        std::size_t width) {
    // Laid from the right into room enough for any amount: the stored decimals without their
    // trailing zeros, the desktop's decimal sign, the whole part and the sign. Every line of the
    // long listings shows one.
    char text[32];
    char* const end = text + sizeof text;
    char* at = end;
    const int64_t raw = quantity.raw();
    // Through unsigned so that even the most negative raw value has a magnitude.
    const uint64_t magnitude =
        raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    uint64_t fraction = magnitude % platform::Currency::kScale;
    int decimals = 4;
    while (decimals > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    for (int digit = 0; digit < decimals; ++digit, fraction /= 10)
        *--at = static_cast<char>('0' + fraction % 10);
    if (decimals > 0) *--at = till.systemDecimalSeparator;
    uint64_t whole = magnitude / platform::Currency::kScale;
    do {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (raw < 0) *--at = '-';
    const auto length = static_cast<std::size_t>(end - at);
    if (length >= width) {
        std::copy(end - width, end, field);
    } else {
        std::fill(field, field + (width - length), ' ');
        std::copy(at, end, field + (width - length));
    }
}

void appendListingQuantity(std::string& out, const core::Till& till, platform::Currency quantity,
                           int width) {
    const std::size_t from = out.size();
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    out.resize(from + w);
    layListingQuantity(out.data() + from, till, quantity, w);
}

void addToListingAggregate(core::Till& till, std::string_view key, int16_t weight,
                           platform::Currency extraValue) {
    engine::addLineToAggregate(till, till.reportEngine.listing.listingLogRecord, key, weight,
                               extraValue);
}

}  // namespace reports
