#pragma once
// Reading a stretch of a record file front to back where its pages lie in the system's cache,
// for a pass that decodes every record of a year's journal: no copy of the stretch into a buffer
// first. Where the file cannot be mapped (the write bracket holds changes of it) the stretch is
// read a block at a time as RecordReader reads it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "core/record_reader.h"
#include "platform/file.h"
#include "platform/mapped_file.h"
#include "platform/prefetch.h"
#include "platform/record_codec.h"

namespace core {

template <platform::Record T>
class MappedRecordReader {
  public:
    // Records first to last of the open file as it stands now; nothing when first is above last.
    MappedRecordReader(const platform::File& file, int32_t first, int32_t last)
        : nextNumber_(std::max(first, 1)), last_(last) {
        if (nextNumber_ > last_) return;
        const auto offset = static_cast<int64_t>(nextNumber_ - 1) * T::kSize;
        const auto length = static_cast<int64_t>(last_ - nextNumber_ + 1) * T::kSize;
        mapped_ = platform::MappedFile::map(file, offset, length);
        if (mapped_) {
            bytes_ = mapped_->bytes();
        } else {
            block_.emplace(file, nextNumber_, last_);
        }
    }

    // The next record and its number; false after the last one, and at a record the file does not
    // hold whole (a torn end).
    bool next(T& record, int32_t& number) {
        if (block_) return block_->next(record, number);
        if (nextNumber_ > last_ || bytes_.size() - at_ < T::kSize) return false;
        // The pages are read where they lie, not streamed through a copy: the records a few
        // cache lines on are asked for now, so that each is at hand when it is decoded.
        if (bytes_.size() - at_ > kAhead + T::kSize) {
            platform::prefetchMemory(bytes_.subspan(at_ + kAhead, T::kSize));
        }
        platform::decodeRecordInto(bytes_.subspan(at_, T::kSize), record);
        at_ += T::kSize;
        number = nextNumber_++;
        return true;
    }

  private:
    static constexpr std::size_t kAhead = 16 * T::kSize;

    int32_t nextNumber_;
    int32_t last_;
    std::optional<platform::MappedFile> mapped_;
    std::span<const char> bytes_;
    std::size_t at_ = 0;
    std::optional<RecordReader<T>> block_;
};

}  // namespace core
