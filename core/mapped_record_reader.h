#pragma once
// Reading a stretch of a record file front to back where its pages lie, for the passes over a
// year's journal.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/record_reader.h"
#include "platform/file.h"
#include "platform/mapped_file.h"
#include "platform/record_codec.h"

namespace core {

// Records first to last as RecordReader gives them, decoded in place from the system's cache with
// no copy of them. A file that cannot be mapped (the write bracket holds changes of it) is read a
// block at a time by a RecordReader.
template <platform::Record T>
class MappedRecordReader {
  public:
    MappedRecordReader(const platform::File& file, int32_t first, int32_t last)
        : nextNumber_(std::max(first, 1)), blocks_(file, first, last) {
        if (nextNumber_ > last) return;
        mapped_ =
            platform::MappedFile::map(file, static_cast<int64_t>(nextNumber_ - 1) * T::kSize,
                                      (static_cast<int64_t>(last) - nextNumber_ + 1) * T::kSize);
        if (mapped_) {
            mappedLast_ =
                nextNumber_ - 1 + static_cast<int32_t>(mapped_->bytes().size() / T::kSize);
        }
    }

    // As RecordReader::next.
    bool next(T& record, int32_t& number) {
        if (!mapped_) return blocks_.next(record, number);
        if (nextNumber_ > mappedLast_) return false;
        platform::decodeRecordInto(mapped_->bytes().subspan(at_, T::kSize), record);
        at_ += T::kSize;
        number = nextNumber_++;
        return true;
    }

  private:
    int32_t nextNumber_;
    int32_t mappedLast_ = 0;
    std::size_t at_ = 0;
    std::optional<platform::MappedFile> mapped_;
    RecordReader<T> blocks_;
};

}  // namespace core
