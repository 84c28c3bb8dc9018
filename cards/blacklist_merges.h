#pragma once
// The two merges of the card blacklist import, each a single pass over sorted record files
// (cards/blacklist_files.h).
//
// A block of the bank's file, read into a block file whose records carry range marks, is merged
// into the block's increment: a record marked "1" begins a range barred with its own status, one
// marked "0" ends it, the numbers above it taking again the status the increment had there; the
// increment's records inside a new range give way to it.
//
// The increments are then merged one after the other into the full list, which begins and ends
// with its two end records: where lists overlap the lower status wins ("0" before "1" .. "3"
// before "9"), and a record that a lower range of the other list already covers is left out.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cards {

// Merges the block file into the increment `previous` (missing: empty), writing the new increment
// to `merged`. Returns the records written.
int64_t mergeBlockIntoIncrement(const std::string& block, const std::string& previous,
                                const std::string& merged);

// Merges the increments, in the order given, into a new full list at `list`, working through
// `work`; `recordRead` is told of each increment record read.
void mergeBlacklistIncrements(const std::vector<std::string>& increments, const std::string& list,
                              const std::string& work, const std::function<void()>& recordRead);

}  // namespace cards
