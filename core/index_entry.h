#pragma once
// One entry of a sorted 18-byte index: the item index DALMO.001, and the other indexes built the
// same way (the supplier memo index, the report aggregation's work index).

#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace core {

struct IndexEntryRecord {
    // Item code padded with blanks; compared byte by byte, no collation.
    platform::FixedString<13> key;
    int32_t recordNumber = 0;
    // Always a blank; nothing reads it.
    platform::FixedString<1> flag;

    static constexpr std::size_t kSize = 18;
    template <class V>
    constexpr void fields(V& v) {
        v(key), v(recordNumber), v(flag);
    }
};
static_assert(platform::checkRecordSize<IndexEntryRecord>());

}  // namespace core
