#pragma once
// Asking the processor early for memory a pass will read a little later: a pass that looks up
// a record in a large table for each of a year's lines would otherwise wait on every look-up.

#include <cstdint>
#include <span>

namespace platform {

// The cache lines holding `bytes`, from the one its first byte lies in to its last byte's. Always
// inlined: a call whose only work is the hints is taken for one without effect, and dropped.
[[gnu::always_inline]] inline void prefetchMemory(std::span<const char> bytes) {
    constexpr std::uintptr_t kCacheLine = 64;
    if (bytes.empty()) return;
    const auto end = reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.size());
    for (auto at = reinterpret_cast<std::uintptr_t>(bytes.data()) & ~(kCacheLine - 1); at < end;
         at += kCacheLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(at));
    }
}

}  // namespace platform
