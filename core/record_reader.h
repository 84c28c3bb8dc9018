#pragma once
// Reading a stretch of a record file front to back, many records per read, for the passes that go
// through every record of a file or a period.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/file.h"
#include "platform/record_codec.h"

namespace core {

template <platform::Record T>
class RecordReader {
  public:
    // Records first to last of the open file; nothing when first is above last. Small records
    // read in long stretches may take more of them per read.
    RecordReader(const platform::File& file, int32_t first, int32_t last,
                 int32_t blockRecords = kBlockRecords)
        : file_(file),
          nextNumber_(std::max(first, 1)),
          last_(last),
          blockRecords_(std::max(blockRecords, 1)) {}

    // The next record and its number; false after the last one, and at a record the file does not
    // hold whole (a torn end).
    bool next(T& record, int32_t& number) {
        std::span<const char> bytes;
        if (!nextStored(bytes, number)) return false;
        platform::decodeRecordInto(bytes, record);
        return true;
    }

    // The next record's stored bytes, valid until the next call, for a pass that decodes a field
    // or two of each record; false where next is.
    bool nextStored(std::span<const char>& bytes, int32_t& number) {
        if (nextNumber_ > last_) return false;
        if (at_ >= used_) fill();
        if (used_ - at_ < T::kSize) return false;
        bytes = std::span<const char>(block_.data() + at_, T::kSize);
        at_ += T::kSize;
        number = nextNumber_++;
        return true;
    }

    // The whole records of the next block at once and the number of the first, for a pass that
    // walks the stored bytes itself; false where next is.
    bool nextStoredBlock(std::span<const char>& bytes, int32_t& firstNumber) {
        if (nextNumber_ > last_) return false;
        if (at_ >= used_) fill();
        const std::size_t records = (used_ - at_) / T::kSize;
        if (records == 0) return false;
        bytes = std::span<const char>(block_.data() + at_, records * T::kSize);
        firstNumber = nextNumber_;
        at_ += records * T::kSize;
        nextNumber_ += static_cast<int32_t>(records);
        return true;
    }

  private:
    // Records per read: large enough that a million records take a few thousand reads.
    static constexpr int32_t kBlockRecords = 512;

    void fill() {
        const int32_t count = std::min(blockRecords_, last_ - nextNumber_ + 1);
        block_.resize(static_cast<std::size_t>(count) * T::kSize);
        used_ = file_.readAt(static_cast<int64_t>(nextNumber_ - 1) * T::kSize, block_);
        at_ = 0;
    }

    const platform::File& file_;
    int32_t nextNumber_;
    int32_t last_;
    int32_t blockRecords_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    std::size_t at_ = 0;
};

// Reading records of a file by number, mostly rising and near one another (the information
// records of the keys of a register, in key order): the records from the one asked onwards are
// read in one block and kept while the numbers asked fall in it.
template <platform::Record T>
class RecordCache {
  public:
    explicit RecordCache(const platform::File& file) : file_(file) {}

    // Record n (from 1); nullopt when the file has no complete record n.
    std::optional<T> read(int32_t n) {
        if (n < 1) return std::nullopt;
        if (!holds(n)) {
            block_.resize(static_cast<std::size_t>(kBlockRecords) * T::kSize);
            used_ = file_.readAt(static_cast<int64_t>(n - 1) * T::kSize, block_);
            first_ = n;
            if (!holds(n)) return std::nullopt;
        }
        const std::size_t at = static_cast<std::size_t>(n - first_) * T::kSize;
        return platform::decodeRecord<T>(std::span(block_.data() + at, T::kSize));
    }

  private:
    static constexpr int32_t kBlockRecords = 64;

    bool holds(int32_t n) const {
        return first_ > 0 && n >= first_ &&
               static_cast<std::size_t>(n - first_ + 1) * T::kSize <= used_;
    }

    const platform::File& file_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    int32_t first_ = 0;
};

}  // namespace core
