#pragma once
// Records of a file read by number in no particular order, kept in memory block by block once
// read: a pass that walks many chains through the journal reads each stretch of it once rather
// than record by record.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/file.h"
#include "platform/record_codec.h"

namespace reports::engine {

template <platform::Record T>
class RecordBlocks {
  public:
    explicit RecordBlocks(const platform::File& file) : file_(file) {}

    // Record n (from 1); nothing when the file has no complete record n.
    std::optional<T> read(int32_t n) {
        if (n < 1) return std::nullopt;
        const int64_t block = (n - 1) / kBlockRecords;
        auto found = blocks_.find(block);
        if (found == blocks_.end()) {
            // A pass over a long file keeps a bounded part of it: past that, it starts afresh.
            if (blocks_.size() >= kMostBlocks) blocks_.clear();
            std::vector<char> bytes(static_cast<std::size_t>(kBlockRecords) * T::kSize);
            bytes.resize(
                file_.readAt(block * kBlockRecords * static_cast<int64_t>(T::kSize), bytes));
            found = blocks_.emplace(block, std::move(bytes)).first;
        }
        const std::size_t at = static_cast<std::size_t>((n - 1) % kBlockRecords) * T::kSize;
        if (at + T::kSize > found->second.size()) return std::nullopt;
        return platform::decodeRecord<T>(std::span(found->second.data() + at, T::kSize));
    }

  private:
    static constexpr int64_t kBlockRecords = 1024;
    // About 50 MB of journal records.
    static constexpr std::size_t kMostBlocks = 512;

    const platform::File& file_;
    std::unordered_map<int64_t, std::vector<char>> blocks_;
};

}  // namespace reports::engine
