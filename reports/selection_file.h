#pragma once
// A selection file being written by the selection pass: LogSelectionRecords one after the other
// from record 1, gathered in memory and written in blocks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

namespace reports {

class SelectionFile {
  public:
    // Opens the file for writing, creating it when missing.
    explicit SelectionFile(const std::string& path);

    void append(int32_t logRecord);
    // Writes what is gathered; the file stays open.
    void flush();
    int32_t written() const { return written_; }

  private:
    platform::File file_;
    std::vector<char> pending_;
    int64_t flushedBytes_ = 0;
    int32_t written_ = 0;
};

}  // namespace reports
