#pragma once
// Reading a stretch of the journal DALMO.004 front to back, many records per read, for the passes
// that go through every record of a period.

#include <cstdint>
#include <vector>

#include "core/log_record.h"
#include "platform/file.h"

namespace core {

class JournalReader {
  public:
    // Records first to last of the open journal; nothing when first is above last.
    JournalReader(const platform::File& journal, int32_t first, int32_t last);

    // The next record and its number; false after the last one, and at a record the file does not
    // hold whole (a torn end).
    bool next(LogRecord& record, int32_t& number);

  private:
    void fill();

    const platform::File& journal_;
    int32_t nextNumber_;
    int32_t last_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    std::size_t at_ = 0;
};

}  // namespace core
