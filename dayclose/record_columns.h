#pragma once
// Fixed-width records of the export files, written column by column.

#include <cstddef>
#include <string>
#include <string_view>

namespace dayclose {

// The text over the record from a 1-based column on.
inline void place(std::string& record, std::size_t column, std::string_view text) {
    record.replace(column - 1, text.size(), text);
}

}  // namespace dayclose
