#pragma once
// The journal from the first record of a report period to its end, seen in one stretch: the stock
// walks of a product pass go back along each product's chain over these records, and the lines a
// selection names lie among them, so a report over the whole register walks the journal's pages
// where they lie rather than reading a record at a time or copying a year's records.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/log_record.h"
#include "platform/file.h"
#include "platform/mapped_file.h"

namespace reports::engine {

class PeriodJournal {
  public:
    // Records `first` (from 1) to the last whole record of `journal`, mapped where they lie; when
    // the file cannot be mapped (the write bracket holds changes of it) they are read into
    // `room`, which a run after this one uses again so that its memory is at hand.
    PeriodJournal(const platform::File& journal, int32_t first, std::vector<char>& room);

    // Record `number` into `into`; a record outside the stretch is read from the file. False, and
    // `into` as it was, for a number the journal does not hold.
    bool read(int32_t number, core::LogRecord& into) const;

  private:
    // The stored bytes of record `number` when it lies in the stretch, else empty.
    std::span<const char> stored(int32_t number) const;

    const platform::File& journal_;
    int32_t first_;
    int32_t held_ = 0;
    std::optional<platform::MappedFile> mapped_;
    std::span<const char> bytes_;
};

}  // namespace reports::engine
