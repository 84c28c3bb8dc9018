#pragma once
// The old item records of a purge, asked for in the order of the old item index. Where the next
// entries name the records that follow the one asked for, those are read with it in one read:
// an index whose order is that of the records costs a read per stretch of them, one in any other
// order a read per record, as reading each record alone would.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/index_entry.h"
#include "platform/file.h"

namespace admin {

class PurgeItemRecords {
  public:
    // `entries` (the old index) and `file` are kept by reference and must outlive the reader.
    PurgeItemRecords(const platform::File& file, const std::vector<core::IndexEntryRecord>& entries,
                     std::size_t recordSize);

    // The stored bytes of the record that entry `at` names; empty when the file does not hold it
    // whole. Valid until the next call.
    std::span<const char> recordOf(std::size_t at);

  private:
    bool holds(int32_t number) const;
    void fill(std::size_t at);

    const platform::File& file_;
    const std::vector<core::IndexEntryRecord>& entries_;
    const std::size_t size_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    int32_t first_ = 0;
};

}  // namespace admin
