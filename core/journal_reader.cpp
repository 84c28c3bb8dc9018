/*
 * Hands out journal records one by one from a block buffer: next() decodes from block_ and calls
 * fill() when it is used up, until last_ or the file's end.
 */
#include "core/journal_reader.h"

#include <algorithm>
#include <span>

namespace core {

namespace {
// Records per read: large enough that a million records take a few thousand reads.
constexpr int32_t kBlockRecords = 512;
}  // namespace

JournalReader::JournalReader(const platform::File& journal, int32_t first, int32_t last)
    : journal_(journal), nextNumber_(std::max(first, 1)), last_(last) {}

void JournalReader::fill() {
    // At least 1, since next() has checked the range; records 1 to 600 come as 512, then 88.
    const int32_t count = std::min(kBlockRecords, last_ - nextNumber_ + 1);
    block_.resize(static_cast<std::size_t>(count) * LogRecord::kSize);
    used_ = journal_.readAt(static_cast<int64_t>(nextNumber_ - 1) * LogRecord::kSize, block_);
    at_ = 0;
}

bool JournalReader::next(LogRecord& record, int32_t& number) {
    if (nextNumber_ > last_) return false;
    if (at_ >= used_) fill();
    // A torn last record ends the pass too.
    if (used_ - at_ < LogRecord::kSize) return false;
    platform::decodeRecordInto(std::span(block_.data() + at_, LogRecord::kSize), record);
    at_ += LogRecord::kSize;
    number = nextNumber_++;
    return true;
}

}  // namespace core
