#pragma once
// The in-program sorter's core: a key file of SortKeyRecords put in ascending order in place,
// holding at most one chunk of keys in memory. Each chunk is Shell-sorted and merged backwards
// into the file's already sorted part; the key records move in blocks, so a large file costs
// few reads and writes.

#include <cstdint>
#include <string_view>

#include "platform/file.h"

namespace reports {

// Keys held in memory at a time (the whole-number rounding of 61440 / 31).
inline constexpr int32_t kSortChunk = 1982;

enum class KeyOrder {
    // By the keys' bytes, unsigned ("Ä" after "Z").
    text,
    // By the number each key begins with: blanks ignored, reading stopped at the first character
    // that cannot continue the number; a key without one is 0.
    numeric,
};

// Below 0, 0 or above 0 as `a` sorts before, with or after `b`.
int compareSortKeys(std::string_view a, std::string_view b, KeyOrder order);

// Sorts the 29-byte records of `keys` ascending. A key of the sorted part equal to one of a later
// chunk stays before it; equal keys within one chunk have no fixed order. Throws
// platform::FileError when the file cannot be read or written.
void sortKeyFile(platform::File& keys, KeyOrder order, int32_t chunk = kSortChunk);

}  // namespace reports
