#pragma once
// Memory for the large work tables of a pass over many records: a block of a quarter of a
// megabyte or more is mapped on its own, in 2 MiB pages where the system lends them. Filled
// 4 KiB page by page, a fresh block takes a page fault for every page, and on a virtual machine
// each fault is a trip to the host that costs more than filling the page; a large page takes
// one fault for 512 of them.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// A zero-filled block of at least `bytes`; std::bad_alloc when the system has no room for it.
void* mapHugePages(std::size_t bytes);
void unmapHugePages(void* block, std::size_t bytes) noexcept;

template <class T>
class HugePageAllocator {
  public:
    using value_type = T;
    static constexpr std::size_t kMappedFrom = 256 * 1024;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}  // NOLINT: as allocators convert

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / 2 / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < kMappedFrom) return std::allocator<T>{}.allocate(n);
        return static_cast<T*>(mapHugePages(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        if (n * sizeof(T) < kMappedFrom) {
            std::allocator<T>{}.deallocate(block, n);
        } else {
            unmapHugePages(block, n * sizeof(T));
        }
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace platform
