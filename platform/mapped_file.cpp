/*
 * Maps a read-only window of a file with mmap, which accepts only page-aligned offsets: the
 * mapping starts at the page boundary below the requested byte, and the surplus is kept as a lead
 * that bytes() skips. Moving an object hands over the mapping, so exactly one holder unmaps it.
 */
#include "platform/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace platform {

std::optional<MappedFile> MappedFile::map(const File& file, int64_t offset, int64_t length) {
    if (file.guard() != nullptr && file.guard()->heldLength(file)) return std::nullopt;
    const int64_t size = file.storedSize();
    if (offset < 0 || offset >= size || length <= 0) return std::nullopt;
    const int64_t end = std::min(size, offset + length);
    const int64_t page = ::sysconf(_SC_PAGESIZE);
    // With 4096-byte pages, offset 5000 and length 100 in a longer file give from 4096, lead 904
    // and 1004 bytes mapped.
    const int64_t from = offset / page * page;
    const auto mapped = static_cast<std::size_t>(end - from);
    void* const start = ::mmap(nullptr, mapped, PROT_READ, MAP_SHARED, file.descriptor(), from);
    if (start == MAP_FAILED) return std::nullopt;
    return MappedFile(static_cast<const char*>(start), static_cast<std::size_t>(offset - from),
                      static_cast<std::size_t>(end - offset));
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : start_(std::exchange(other.start_, nullptr)),
      lead_(std::exchange(other.lead_, 0)),
      length_(std::exchange(other.length_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // The old stretch is unmapped before its address is overwritten below.
        release();
        start_ = std::exchange(other.start_, nullptr);
        lead_ = std::exchange(other.lead_, 0);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    release();
}

void MappedFile::release() noexcept {
    // A null start marks a moved-from object, which has nothing to unmap.
    if (start_ != nullptr) ::munmap(const_cast<char*>(start_), lead_ + length_);
    start_ = nullptr;
}

}  // namespace platform
