#pragma once
// A link stored in a record (the last event of a key, the previous record of a chain) names a
// record by its number, its sign carrying a meaning of its own. The stored value can be any Long:
// the one whose sign cannot be dropped (-2147483648) leads, like any number past the file's end,
// to no record, and the walk that meets it ends as at any other damaged link.

#include <cstdint>
#include <limits>

namespace core {

// The record number of a link without its sign; -2147483648 gives the largest Long, which no
// file's record count reaches.
constexpr int32_t linkedRecord(int32_t link) {
    if (link == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
    return link < 0 ? -link : link;
}

}  // namespace core
