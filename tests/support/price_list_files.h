#pragma once
// A spare-part price list as the parts supplier delivers it: "pricelst.dat" with the parts in the
// order given and "pricelst.idx" sorted by part number, each entry naming its part's record from 0.
//
//     writePriceList(folder, {{12345, "JARRUPALA", 'A', 100}, ...});
//     t->registry.set("Zovi", "Data", folder);
//
// Header-only: the test support library does not link the product register.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "products/price_list_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

struct PriceListPart {
    int32_t part = 0;
    std::string name;
    char classLetter = ' ';
    float listPrice = 0;
};

// The bytes of "pricelst.dat" holding the parts in order (their records 1, 2 ...).
inline std::string priceListBytes(const std::vector<PriceListPart>& parts) {
    std::string bytes;
    for (const PriceListPart& part : parts) {
        products::PriceListRecord record;
        record.partNumber = part.part;
        record.name = part.name;
        record.classLetter = std::string(1, part.classLetter);
        record.listPrice = part.listPrice;
        bytes += bytesOf(record);
    }
    return bytes;
}

// The bytes of "pricelst.idx" of those parts: sorted by part, each naming its record from 0.
inline std::string priceListIndexBytes(const std::vector<PriceListPart>& parts) {
    std::vector<products::PriceListIndexRecord> entries;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        entries.push_back({parts[at].part, static_cast<int32_t>(at)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.partNumber < b.partNumber; });
    std::string bytes;
    for (const auto& entry : entries) bytes += bytesOf(entry);
    return bytes;
}

inline void writePriceList(const std::string& folder, const std::vector<PriceListPart>& parts) {
    writeBytes(folder + "pricelst.dat", priceListBytes(parts));
    writeBytes(folder + "pricelst.idx", priceListIndexBytes(parts));
}

}  // namespace testing_support
