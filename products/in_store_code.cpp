/*
 * Splits a scale-printed bar code into product number and value by slicing text, with no
 * arithmetic. Codes that do not fit come back as nothing, for the caller to look up unchanged.
 */
#include "products/in_store_code.h"

#include "platform/text.h"

namespace products {

namespace {

constexpr std::size_t kInStoreCodeLength = 13;

struct Prefix {
    std::string_view prefix;
    std::string_view sign;
    std::string_view scale;
};

// Sign and scale are glued around the digits: "1234" under prefix 24 becomes "-12340".
constexpr Prefix kPrefixes[] = {
    {"20", "", ""},  {"21", "", "0"},  {"22", "", "00"},
    {"23", "-", ""}, {"24", "-", "0"}, {"25", "-", "00"},
};

}  // namespace

std::optional<InStoreCode> decodeInStoreCode(std::string_view code) {
    const std::string trimmed = platform::trimRight(code);
    if (trimmed.size() != kInStoreCodeLength) return std::nullopt;
    if (trimmed.find('-') != std::string::npos) return std::nullopt;
    const std::string_view prefix = std::string_view(trimmed).substr(0, 2);
    for (const Prefix& p : kPrefixes) {
        if (p.prefix != prefix) continue;
        const std::string digits = platform::mid(trimmed, 9, 4);
        // mid counts from 1. "2300123012348" has "00" at 3-4, so the product is "1230" and the
        // value "-1234".
        const std::string product = platform::mid(trimmed, 3, 2) == "00"
                                        ? platform::mid(trimmed, 5, 4)
                                        : platform::mid(trimmed, 3, 6);
        return InStoreCode{product, std::string(p.sign) + digits + std::string(p.scale)};
    }
    return std::nullopt;
}

}  // namespace products
