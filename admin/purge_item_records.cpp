/*
 * Answers each request from one buffered block of consecutive records, refilling it from the
 * requested entry when the record is not in it. `first_` is the number of the block's first record
 * and `used_` the bytes the read delivered.
 */
#include "admin/purge_item_records.h"

namespace admin {

namespace {

// Records per read at most: a stretch of a million records takes a few thousand reads.
constexpr std::size_t kMostRecordsPerRead = 512;

}  // namespace

PurgeItemRecords::PurgeItemRecords(const platform::File& file,
                                   const std::vector<core::IndexEntryRecord>& entries,
                                   std::size_t recordSize)
    : file_(file), entries_(entries), size_(recordSize) {}

std::span<const char> PurgeItemRecords::recordOf(std::size_t at) {
    const int32_t number = entries_[at].recordNumber;
    if (number < 1) return {};
    if (!holds(number)) fill(at);
    if (!holds(number)) return {};
    return {block_.data() + static_cast<std::size_t>(number - first_) * size_, size_};
}

bool PurgeItemRecords::holds(int32_t number) const {
    // A `first_` of 0 means nothing is read yet. With 100-byte records, `first_` 5 and `used_`
    // 250, records 5 and 6 are held but 7 is not.
    return first_ > 0 && number >= first_ &&
           static_cast<std::size_t>(number - first_ + 1) * size_ <= used_;
}

void PurgeItemRecords::fill(std::size_t at) {
    const int32_t number = entries_[at].recordNumber;
    std::size_t count = 1;
    while (count < kMostRecordsPerRead && at + count < entries_.size() &&
           static_cast<int64_t>(entries_[at + count].recordNumber) ==
               static_cast<int64_t>(number) + static_cast<int64_t>(count)) {
        ++count;
    }
    block_.resize(count * size_);
    // Record numbers start at 1, so record 1 lies at offset 0.
    used_ = file_.readAt(static_cast<int64_t>(number - 1) * static_cast<int64_t>(size_), block_);
    first_ = number;
}

}  // namespace admin
