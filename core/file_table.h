#pragma once
// The open files of one till, by fixed slot number. The core data files always use the same
// slots (see record_files.h); other files take a free slot for the time of one operation.

#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/file.h"
#include "platform/record_codec.h"

namespace core {

class FileTable {
  public:
    static constexpr int kSlots = 64;

    bool isOpen(int slot) const { return valid(slot) && slots_[slot].has_value(); }
    // A slot that is not open is first offered to the reopener (see reopenWith). Throws
    // std::logic_error when it stays closed: a caller bug, not a user condition.
    platform::File& at(int slot);
    const platform::File& at(int slot) const;
    void put(int slot, platform::File file);
    void close(int slot);
    void closeAll();
    // The lowest slot that is neither open nor one of the core data files' slots.
    int freeSlot() const;
    // Every file put here is guarded by `guard` from then on, which may hold its changes back
    // (the write bracket's rollback journal, which lets changes through untouched outside a
    // bracket).
    void guardWith(platform::ChangeGuard* guard) { guard_ = guard; }
    // Asked to put the file of a slot back when a caller needs it closed: a bracket whose end
    // failed closes every file, and the program reads on after telling the user.
    void reopenWith(std::function<void(int slot)> reopen) { reopen_ = std::move(reopen); }
    // The open file of that path, or null.
    platform::File* findOpen(const std::string& path);
    // Whether the file in the slot has been written and not flushed since: written through the
    // open file, or through an earlier one closed since (a print inside a change lets the files
    // go).
    bool hasUnflushedWrites(int slot) const;
    void markFlushed(int slot);

  private:
    static bool valid(int slot) { return slot > 0 && slot < kSlots; }
    void release(int slot);
    std::array<std::optional<platform::File>, kSlots> slots_;
    std::bitset<kSlots> closedUnflushed_;
    platform::ChangeGuard* guard_ = nullptr;
    std::function<void(int slot)> reopen_;
};

// Number of whole records of a file.
int32_t recordCount(const platform::File& file, std::size_t recordLength);

// Record n (from 1) of a file; nullopt when the file has no complete record n.
template <platform::Record T>
std::optional<T> readRecord(const platform::File& file, int32_t n) {
    if (n < 1) return std::nullopt;
    std::array<char, T::kSize> bytes{};
    if (file.readAt(static_cast<int64_t>(n - 1) * T::kSize, bytes) < T::kSize) return std::nullopt;
    return platform::decodeRecord<T>(bytes);
}

// Writes record n; throws platform::FileError when the file is not open for writing.
template <platform::Record T>
void writeRecord(platform::File& file, int32_t n, const T& record) {
    if (n < 1) throw std::out_of_range("record number below 1");
    const auto bytes = platform::encodeRecord(record);
    file.writeAt(static_cast<int64_t>(n - 1) * T::kSize, bytes);
}

}  // namespace core
