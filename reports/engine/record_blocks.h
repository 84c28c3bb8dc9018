#pragma once
// Records of a file read by number in no particular order, kept in memory block by block once
// read: a pass that walks many chains through the journal, product by product, reads each
// stretch of it once rather than record by record. The chains of neighbouring products run
// through the same few stretches, so a few blocks held at a time serve them; the block used
// longest ago gives its room to the next.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
        const Block& block = blockOf((n - 1) / kBlockRecords);
        const std::size_t at = static_cast<std::size_t>((n - 1) % kBlockRecords) * T::kSize;
        if (at + T::kSize > block.used) return std::nullopt;
        return platform::decodeRecord<T>(std::span(block.data.get() + at, T::kSize));
    }

  private:
    static constexpr int64_t kBlockRecords = 1024;
    static constexpr std::size_t kBlockBytes = kBlockRecords * T::kSize;
    static constexpr std::size_t kMostBlocks = 64;

    struct Block {
        int64_t number = -1;
        uint64_t lastUse = 0;
        std::unique_ptr<char[]> data;
        std::size_t used = 0;
    };

    Block& blockOf(int64_t number) {
        ++uses_;
        for (Block& block : blocks_) {
            if (block.number == number) {
                block.lastUse = uses_;
                return block;
            }
        }
        Block* room = nullptr;
        if (blocks_.size() < kMostBlocks) {
            // Read into as it stands: the bytes past what the read gave are never looked at.
            room = &blocks_.emplace_back(
                Block{-1, 0, std::make_unique_for_overwrite<char[]>(kBlockBytes), 0});
        } else {
            room = &blocks_.front();
            for (Block& block : blocks_) {
                if (block.lastUse < room->lastUse) room = &block;
            }
        }
        room->number = number;
        room->lastUse = uses_;
        room->used = file_.readAt(number * static_cast<int64_t>(kBlockBytes),
                                  std::span(room->data.get(), kBlockBytes));
        return *room;
    }

    const platform::File& file_;
    std::vector<Block> blocks_;
    uint64_t uses_ = 0;
};

}  // namespace reports::engine
