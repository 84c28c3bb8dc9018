#pragma once
// The journal lines a report's selection lists, in the selection's order, read and decoded a
// batch at a time: the selection many records per read, the journal in blocks that grow while the
// numbers follow one another.

#include <cstdint>
#include <span>
#include <vector>

#include "core/record_reader.h"
#include "platform/file.h"
#include "platform/huge_page_memory.h"
#include "reports/engine/aggregation.h"
#include "reports/log_selection_record.h"

namespace reports::engine {

// Journal records by number, read a block at a time: mapping a journal the tills appended a record
// at a time costs several times what reading it does. The selection lists them mostly ascending:
// the block grows while the numbers follow one another and starts small again after a jump, so
// that scattered lines cost no long reads.
class JournalLines {
  public:
    explicit JournalLines(const platform::File& journal);

    // False for a number the journal does not hold.
    bool read(int32_t number, core::LogRecord& line);

  private:
    void fill(int32_t number);

    const platform::File& journal_;
    platform::HugePageVector<char> block_;
    int32_t blockRecords_ = 0;
    int32_t first_ = 0;
    int32_t held_ = 0;
};

class SelectedLines {
  public:
    // Lines handed out at a time: enough that a pass asking the memory a few lines ahead within
    // a batch seldom meets its end.
    static constexpr std::size_t kBatchLines = 1024;

    // Selection records first to last (from 1) of `selection` and the journal lines they name.
    SelectedLines(const platform::File& selection, const platform::File& journal, int32_t first,
                  int32_t last);

    struct Batch {
        // The lines, `keyed` set for a line the journal holds and clear for a number it lacks.
        // The caller may change them until it asks for the next batch.
        std::span<KeyedLine> lines;
        // Index in the selection (from 0) of the first line.
        int32_t firstIndex = 0;
    };
    // The next batch; none after the last line.
    Batch next();

  private:
    core::RecordReader<LogSelectionRecord> selection_;
    JournalLines journal_;
    int32_t nextIndex_;
    std::vector<KeyedLine> lines_;
};

}  // namespace reports::engine
