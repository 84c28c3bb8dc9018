#pragma once
// A supplier's memo text in DALMO.020: 512-byte records numbered from 1, written once at the end
// and afterwards only overwritten in place.

#include <cstddef>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace goodsin {

inline constexpr std::size_t kMemoCodeLength = 13;
inline constexpr std::size_t kMemoTextLength = 499;

struct MemoTextRecord {
    // The supplier code without its key letter; longer codes are cut, so they share a memo.
    platform::FixedString<kMemoCodeLength> code;
    // Lines separated by CR LF, blank-padded.
    platform::FixedString<kMemoTextLength> memoText;

    static constexpr std::size_t kSize = 512;
    template <class V>
    constexpr void fields(V& v) {
        v(code), v(memoText);
    }
};
static_assert(platform::checkRecordSize<MemoTextRecord>());

}  // namespace goodsin
