/*
 * Follows the record numbers of a journal selection to their journal lines and hands them out in
 * batches. The journal is read through a block buffer that grows while the numbers run on and
 * starts small again after a jump, so scattered lines do not cost long reads.
 */
#include "reports/engine/selected_lines.h"

#include <algorithm>

namespace reports::engine {

namespace {

// Selection records per read.
constexpr int32_t kSelectionBlock = 16'384;

constexpr int32_t kFirstJournalBlock = 64;
constexpr int32_t kLongestJournalBlock = 4096;

}  // namespace

JournalLines::JournalLines(const platform::File& journal) : journal_(journal) {}

bool JournalLines::read(int32_t number, core::LogRecord& line) {
    if (number < first_ || number >= first_ + held_) fill(number);
    // Still outside after the fill means the journal has no such whole record; the caller's line
    // is left untouched.
    if (number < first_ || number >= first_ + held_) return false;
    const std::size_t at = static_cast<std::size_t>(number - first_) * core::LogRecord::kSize;
    platform::decodeRecordInto(std::span(block_.data() + at, core::LogRecord::kSize), line);
    return true;
}

void JournalLines::fill(int32_t number) {
    // After records 1 to 64, number 65 follows on and the next block takes 128; number 500 would
    // start again at 64.
    const bool follows = held_ > 0 && number == first_ + held_;
    blockRecords_ =
        follows ? std::min(blockRecords_ * 2, kLongestJournalBlock) : kFirstJournalBlock;
    first_ = number;
    held_ = 0;
    if (number < 1) return;
    block_.resize(static_cast<std::size_t>(blockRecords_) * core::LogRecord::kSize);
    const std::size_t read =
        journal_.readAt(static_cast<int64_t>(number - 1) * core::LogRecord::kSize, block_);
    held_ = static_cast<int32_t>(read / core::LogRecord::kSize);
}

SelectedLines::SelectedLines(const platform::File& selection, const platform::File& journal,
                             int32_t first, int32_t last)
    : selection_(selection, first, last, kSelectionBlock),
      journal_(journal),
      nextIndex_(std::max(first, 1) - 1),
      lines_(kBatchLines) {}

// The batch views lines_, so the next call overwrites it. Lines that could not be read stay in it
// with keyed false.
SelectedLines::Batch SelectedLines::next() {
    const int32_t firstIndex = nextIndex_;
    LogSelectionRecord selected;
    int32_t position = 0;
    std::size_t held = 0;
    while (held < lines_.size() && selection_.next(selected, position)) {
        KeyedLine& keyed = lines_[held++];
        keyed.keyed = journal_.read(selected.logRecord, keyed.line);
        keyed.record = selected.logRecord;
        nextIndex_ = position;
    }
    return {std::span(lines_.data(), held), firstIndex};
}

}  // namespace reports::engine
