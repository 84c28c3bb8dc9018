#pragma once
// A selection file being written by the selection pass: LogSelectionRecords one after the other
// from record 1, gathered in memory and written in blocks.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/record_codec.h"
#include "reports/log_selection_record.h"

namespace reports {

class SelectionFile {
  public:
    // Opens the file for writing, creating it when missing.
    explicit SelectionFile(const std::string& path);

    // Called for most records of a year's journal: gathered where the block has room, without
    // growing anything.
    void append(int32_t logRecord) {
        if (pending_.size() - pendingBytes_ < LogSelectionRecord::kSize) flush();
        const auto bytes = platform::encodeRecord(LogSelectionRecord{logRecord});
        std::memcpy(pending_.data() + pendingBytes_, bytes.data(), bytes.size());
        pendingBytes_ += bytes.size();
        ++written_;
    }
    // Writes what is gathered; the file stays open.
    void flush();
    int32_t written() const { return written_; }

  private:
    platform::File file_;
    std::vector<char> pending_;
    std::size_t pendingBytes_ = 0;
    int64_t flushedBytes_ = 0;
    int32_t written_ = 0;
};

}  // namespace reports
