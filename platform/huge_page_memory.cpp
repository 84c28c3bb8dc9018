#include "platform/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t wholePages(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* mapHugePages(std::size_t bytes) {
    const std::size_t length = wholePages(bytes);
    // One page more than asked, so that a block starting on a page boundary fits; the slack on
    // either side is given back.
    const std::size_t mapped = length + kHugePage;
    void* const raw =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::size_t after = start + mapped - (aligned + length);
    if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + length), after);
    void* const block = reinterpret_cast<void*>(aligned);
    // Without large pages the block is served in small ones: only slower, so the answer is not
    // needed.
    static_cast<void>(::madvise(block, length, MADV_HUGEPAGE));
    return block;
}

void unmapHugePages(void* block, std::size_t bytes) noexcept {
    ::munmap(block, wholePages(bytes));
}

}  // namespace platform
