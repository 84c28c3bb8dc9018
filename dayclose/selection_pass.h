#pragma once
// What every pass of the day close over the selection DALMOTAP.TMP shares: the reader of the
// selected journal record numbers, the aggregation work files held for the time of a pass, and
// the aggregation key of a key record number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"

namespace core {
struct Till;
}

namespace dayclose {

// Help text shown while a pass runs: "Rivien muodostus ".
inline constexpr int16_t kLineRowsHelp = 95;

// The selection read front to back, many records per read. A missing file selects nothing.
class SelectionReader {
  public:
    explicit SelectionReader(const std::string& path);
    int32_t count() const;
    // The next journal record number; false after the last one.
    bool next(int32_t& logRecord);

  private:
    void fill();

    std::optional<platform::File> file_;
    int64_t offset_ = 0;
    std::vector<int32_t> block_;
    std::size_t at_ = 0;
};

// Reads the journal record of a selection entry into the engine's journal buffer; false for a
// number the journal does not hold (a selection left from another data set), which names no line.
bool readSelectedLogRecord(core::Till& till, int32_t logRecord);
// The type of the record read last, in upper case.
char selectedRecordType(const core::Till& till);
// DALMOTAP.TMP of the work folder.
std::string selectionFile(const core::Till& till);

// Every selected journal record into the engine's journal buffer, in file order, to
// `take(type)` with the record type in upper case, each counted as a step of `progress`.
template <class Progress, class Take>
void passOverSelection(core::Till& till, Progress& progress, Take take) {
    SelectionReader selection(selectionFile(till));
    int32_t number = 0;
    while (selection.next(number)) {
        if (readSelectedLogRecord(till, number)) take(selectedRecordType(till));
        progress.step();
    }
}

// The aggregation files for the time of a pass: the run reset and the files opened empty, closed
// and deleted however the pass ends.
class AggregationScope {
  public:
    explicit AggregationScope(core::Till& till);
    ~AggregationScope();
    AggregationScope(const AggregationScope&) = delete;
    AggregationScope& operator=(const AggregationScope&) = delete;

  private:
    core::Till& till_;
};

// A key record number as an aggregation key: 13 digits, zero-padded.
std::string aggregateKeyOf(int32_t keyRecordNumber);

}  // namespace dayclose
