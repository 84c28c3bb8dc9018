/*
 * Builds the name of a product's file from its code, escaping character by character so that the
 * result stays one plain name. productFilePath only puts the data folder in front, without adding
 * a separator.
 */
#include "products/product_file_name.h"

#include "core/till.h"
#include "platform/text.h"

namespace products {

namespace {

bool needsEscape(char c, bool first) {
    // Unsigned, or bytes above 127 would be negative and count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || c == '/' || c == '\\' || c == ':' || c == '%' || c == ' ' ||
           (first && c == '.');
}

}  // namespace

std::string productFileName(std::string_view code, std::string_view extension) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string kept = platform::trimRight(code);
    std::string name;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto byte = static_cast<unsigned char>(kept[i]);
        if (needsEscape(kept[i], i == 0)) {
            name += '%';
            // The high half comes first: "/" is 47, 2 * 16 + 15, and gives "%2F".
            name += kHex[byte >> 4];
            name += kHex[byte & 0x0F];
        } else {
            name += kept[i];
        }
    }
    return name + "." + std::string(extension);
}

std::string productFilePath(const core::Till& till, std::string_view code,
                            std::string_view extension) {
    return till.dataFolder + productFileName(code, extension);
}

}  // namespace products
