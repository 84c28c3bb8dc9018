#pragma once
// Report numbers listed as single numbers and closed ranges, as the engine's tables give them.

#include <cstdint>
#include <span>
#include <utility>

namespace reports::engine {

using NumberRange = std::pair<int16_t, int16_t>;

inline bool inRanges(std::span<const NumberRange> ranges, int16_t number) {
    for (const auto& [first, last] : ranges) {
        if (number >= first && number <= last) return true;
    }
    return false;
}

}  // namespace reports::engine
