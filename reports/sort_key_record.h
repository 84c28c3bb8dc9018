#pragma once
// One record of the sort's key file DALMO.key of the work folder: the key of a line and the number
// of the record it came from, packed without gaps.

#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace reports {

struct SortKeyRecord {
    // Left-aligned, blank-padded, cut at 25; compared byte by byte or by the number it begins with.
    platform::FixedString<25> sortKey;
    int32_t recordNumber = 0;

    static constexpr std::size_t kSize = 29;
    template <class V>
    constexpr void fields(V& v) {
        v(sortKey), v(recordNumber);
    }
};
static_assert(platform::checkRecordSize<SortKeyRecord>());

}  // namespace reports
