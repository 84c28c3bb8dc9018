#pragma once
// Reading a stretch of a record file front to back, many records per read, for the passes that go
// through every record of a file or a period.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/file.h"
#include "platform/record_codec.h"

namespace core {

template <platform::Record T>
class RecordReader {
  public:
    // Records first to last of the open file; nothing when first is above last.
    RecordReader(const platform::File& file, int32_t first, int32_t last)
        : file_(file), nextNumber_(std::max(first, 1)), last_(last) {}

    // The next record and its number; false after the last one, and at a record the file does not
    // hold whole (a torn end).
    bool next(T& record, int32_t& number) {
        if (nextNumber_ > last_) return false;
        if (at_ >= used_) fill();
        if (used_ - at_ < T::kSize) return false;
        platform::decodeRecordInto(std::span(block_.data() + at_, T::kSize), record);
        at_ += T::kSize;
        number = nextNumber_++;
        return true;
    }

  private:
    // Records per read: large enough that a million records take a few thousand reads.
    static constexpr int32_t kBlockRecords = 512;

    void fill() {
        const int32_t count = std::min(kBlockRecords, last_ - nextNumber_ + 1);
        block_.resize(static_cast<std::size_t>(count) * T::kSize);
        used_ = file_.readAt(static_cast<int64_t>(nextNumber_ - 1) * T::kSize, block_);
        at_ = 0;
    }

    const platform::File& file_;
    int32_t nextNumber_;
    int32_t last_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    std::size_t at_ = 0;
};

}  // namespace core
