#pragma once
// A stretch of an open file seen where it lies in the system's cache, read-only: a pass over a
// year's journal walks its pages in place, with no copy of them and no buffer of its size. A
// file whose changes the write bracket holds back is not mapped, as its reads show the held
// changes laid over the disk and the pages do not. A page cut off the file while it is mapped
// can no longer be read at all, so only files that grow while a pass runs (the journal, the item
// file) are mapped, and their pages read only while a pass runs.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/file.h"

namespace platform {

class MappedFile {
  public:
    // Bytes `offset` to `offset + length` of `file` (cut at the file's end); nothing when the
    // stretch is empty, when a guard holds changes of the file, or when the system will not map
    // it (a caller then reads the file as before).
    static std::optional<MappedFile> map(const File& file, int64_t offset, int64_t length);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // The stretch asked for, from its first byte.
    std::span<const char> bytes() const { return {start_ + lead_, length_}; }

  private:
    MappedFile(const char* start, std::size_t lead, std::size_t length)
        : start_(start), lead_(lead), length_(length) {}
    void release() noexcept;

    const char* start_ = nullptr;
    std::size_t lead_ = 0;  // from the page boundary mapped to the first byte asked for
    std::size_t length_ = 0;
};

}  // namespace platform
