#pragma once
// The journal from the first record of a report period to its end, read in one pass: the stock
// walks of a product pass go back along each product's chain over these records, and the lines a
// selection names lie among them, so a report over the whole register costs one read of them
// rather than one read per record visited.

#include <cstdint>

#include <vector>
#include "core/log_record.h"
#include "platform/file.h"

namespace reports::engine {

class PeriodJournal {
  public:
    // Records `first` (from 1) to the last whole record of `journal`, read into `room`, which
    // a run after this one uses again so that its memory is at hand.
    PeriodJournal(const platform::File& journal, int32_t first, std::vector<char>& room);

    // Record `number` into `into`; a record before the stretch is read from the file. False, and
    // `into` as it was, for a number the journal does not hold.
    bool read(int32_t number, core::LogRecord& into) const;

  private:
    const platform::File& journal_;
    int32_t first_;
    int32_t held_ = 0;
    std::vector<char>& bytes_;
};

}  // namespace reports::engine
