#pragma once
// The spare-part price list of the parts supplier, two files made outside the program and only
// read here: "pricelst.dat", the list itself, and "pricelst.idx", its index by part number.

#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace products {

using platform::FixedString;

// A record of "pricelst.dat", 24 bytes, numbered from 1.
struct PriceListRecord {
    int32_t partNumber = 0;  // not read: the index holds the part number
    FixedString<1> unused1;
    FixedString<10> name;        // becomes the product's name
    FixedString<1> classLetter;  // names the product class "VARAOSALUOKKA " + the letter
    float listPrice = 0;         // the sales price before the shop's addition and VAT
    FixedString<1> unused2;
    FixedString<3> unused3;

    static constexpr std::size_t kSize = 24;
    template <class V>
    constexpr void fields(V& v) {
        v(partNumber), v(unused1), v(name), v(classLetter), v(listPrice), v(unused2), v(unused3);
    }
};
static_assert(platform::checkRecordSize<PriceListRecord>());

// A record of "pricelst.idx", 8 bytes, ascending by part number.
struct PriceListIndexRecord {
    int32_t partNumber = 0;
    int32_t listRecord = 0;  // the part's record in "pricelst.dat", counted from 0

    static constexpr std::size_t kSize = 8;
    template <class V>
    constexpr void fields(V& v) {
        v(partNumber), v(listRecord);
    }
};
static_assert(platform::checkRecordSize<PriceListIndexRecord>());

}  // namespace products
