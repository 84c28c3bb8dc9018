#pragma once
// The work copy DALMO.PKS of the settlement batch: the card transaction records of the open
// range, copied from DALMO.013 so that they can be sorted without touching the shared file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cards {

struct CardRangeCopy {
    int32_t copied = 0;      // records now in the work copy
    int32_t lastRecord = 0;  // whole records in DALMO.013: the range end R
};

// Copies records `first` to the last whole one of `transactions` (DALMO.013) into `workCopy`,
// replacing it, as records 1, 2, ... A torn last record (a file length not a multiple of 83) is
// not copied, nor counted in R; `first` past the end, or a missing file, copies nothing. Throws
// platform::FileError.
CardRangeCopy copyOpenCardRange(const std::string& transactions, const std::string& workCopy,
                                int32_t first);

// Hands the whole records of the work copy, in order, to `each` until it returns false; false
// when it did. Throws platform::FileError.
bool readWorkCopy(const std::string& workCopy,
                  const std::function<bool(std::string_view record)>& each);

}  // namespace cards
