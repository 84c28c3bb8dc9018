#pragma once
// The 43-byte record of the benefit tables DALMO.007 and DALMO.117: one combination of customer
// group, product group, product class and product that a campaign covers, with the campaign's
// percent or price and its benefit key.

#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace customers {

// Customer group, product group and product class as six-digit key record numbers, then the
// 13-character product code; "?" matches any character at its place.
inline constexpr std::size_t kCombinationLineLength = 31;

struct BenefitRecord {
    platform::FixedString<kCombinationLineLength> pattern;
    // Below 0 a discount percent (-10 is 10 %), above 0 a campaign net price.
    platform::Currency value;
    // Key record number of the campaign's "D" key.
    int32_t benefitKey = 0;

    static constexpr std::size_t kSize = 43;
    template <class V>
    constexpr void fields(V& v) {
        v(pattern), v(value), v(benefitKey);
    }
};
static_assert(platform::checkRecordSize<BenefitRecord>());

}  // namespace customers
