/*
 * Turns a spare-part code into the code of a product in the register, importing the part from a
 * price list on the way. The list's folder comes from the registry, and without one the code is
 * returned unchanged. Otherwise the part number is searched in the index, whose entry names the
 * list record that importSparePartFromPriceList makes a product of. A failure at any of these
 * later steps shows the same message and returns an empty code.
 */
#include "products/spare_part_price_list.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/field_value.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "products/price_list_record.h"
#include "products/spare_part_import.h"

namespace products {

namespace {

// The list record (from 0) of the part, by bisection over the index's whole records; nothing
// when the index cannot be opened or does not hold the part.
std::optional<int64_t> findPriceListEntry(const std::string& indexPath, int32_t part) {
    std::optional<platform::File> index;
    try {
        index.emplace(platform::File::openSharedRead(indexPath));
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    constexpr auto kEntrySize = static_cast<int64_t>(PriceListIndexRecord::kSize);
    int64_t low = 1;
    // Whole division leaves out an incomplete last record, and an empty index gives 0, so the loop
    // never runs. The search relies on part numbers ascending through the file.
    int64_t high = index->size() / kEntrySize;
    std::array<char, PriceListIndexRecord::kSize> bytes{};
    while (high >= low) {
        const int64_t middle = (low + high) / 2;
        // A file cut shorter meanwhile ends the search as a miss.
        if (index->readAt((middle - 1) * kEntrySize, bytes) < bytes.size()) return std::nullopt;
        const auto entry = platform::decodeRecord<PriceListIndexRecord>(bytes);
        if (entry.partNumber == part) return entry.listRecord;
        if (entry.partNumber < part) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return std::nullopt;
}

std::string partNotInPriceList(core::Till& till) {
    core::showMessage(till, core::Message::productNotFound);
    return {};
}

}  // namespace

std::string lookUpSparePartCode(core::Till& till, const std::string& code) {
    const std::string folder = till.registry.get("Zovi", "Data");
    if (folder.empty()) return code;
    const int64_t part = core::wholeValue(platform::mid(platform::trim(code), 2));
    const std::string indexPath = folder + "pricelst.idx";
    // The range is checked before the narrowing below, which would otherwise turn a larger number
    // into a different part.
    if (part < 1 || part > std::numeric_limits<int32_t>::max() ||
        !platform::fileExists(indexPath)) {
        return partNotInPriceList(till);
    }
    const auto partNumber = static_cast<int32_t>(part);
    const std::optional<int64_t> entry = findPriceListEntry(indexPath, partNumber);
    // The index counts list records from 0 and the import from 1, so the largest int32_t is
    // refused too: adding 1 would overflow it.
    if (!entry || *entry < 0 || *entry >= std::numeric_limits<int32_t>::max()) {
        return partNotInPriceList(till);
    }
    const std::optional<std::string> product =
        importSparePartFromPriceList(till, partNumber, static_cast<int32_t>(*entry + 1), folder);
    return product ? *product : partNotInPriceList(till);
}

}  // namespace products
