#pragma once
// Damage laid onto a data set's register after it is written: entries appended to the item
// index as they are stored, and a torn record at the end of the item file.

#include <cstdint>
#include <fstream>
#include <string>

#include "core/amount_format.h"

namespace testing_support {

// Bytes appended to a file of the data set.
inline void appendBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// An item index entry as stored: the code in 13 blank-padded places, the record number in four
// bytes low first, and a blank.
inline std::string indexEntryBytes(const std::string& code, int32_t record) {
    std::string bytes = core::padRight(code, 13);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<uint32_t>(record) >> shift) & 0xFF);
    return bytes + " ";
}

}  // namespace testing_support
