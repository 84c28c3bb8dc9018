#pragma once
// Reads the records that a bisection of a sorted file of fixed-size records probes. While the
// stretch still searched is wide, each probed record is read alone; once the stretch fits in one
// block, it is read whole in one read and the remaining probes are taken from it. The bisection
// sees the very records it would see reading them one by one (the same probes, the same bytes,
// the write bracket's held changes included), in about half the reads for a large file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/file_table.h"
#include "platform/file.h"
#include "platform/record_codec.h"

namespace core {

template <platform::Record T>
class BisectionReader {
  public:
    // A read of this size costs about as much as one of a single record.
    static constexpr std::size_t kBlockBytes = 16 * 1024;
    static constexpr int32_t kBlockRecords = static_cast<int32_t>(kBlockBytes / T::kSize);

    explicit BisectionReader(const platform::File& file) : file_(file) {}

    // Record n (from 1) of a search whose stretch is lo..hi (lo <= n <= hi, the stretch never
    // wider than at the previous probe); nullopt when the file has no complete record n.
    std::optional<T> probe(int32_t lo, int32_t hi, int32_t n) {
        if (!blockRead_ && hi - lo < kBlockRecords) {
            const std::size_t read = file_.readAt(
                static_cast<int64_t>(lo - 1) * static_cast<int64_t>(T::kSize),
                std::span(block_).first(static_cast<std::size_t>(hi - lo + 1) * T::kSize));
            blockRead_ = true;
            blockFirst_ = lo;
            blockRecords_ = static_cast<int32_t>(read / T::kSize);
        }
        if (n >= blockFirst_ && n - blockFirst_ < blockRecords_) {
            return platform::decodeRecord<T>(
                std::span(block_).subspan(static_cast<std::size_t>(n - blockFirst_) * T::kSize));
        }
        return readRecord<T>(file_, n);
    }

  private:
    const platform::File& file_;
    std::array<char, static_cast<std::size_t>(kBlockRecords) * T::kSize> block_;
    bool blockRead_ = false;
    int32_t blockFirst_ = 0;
    int32_t blockRecords_ = 0;
};

}  // namespace core
