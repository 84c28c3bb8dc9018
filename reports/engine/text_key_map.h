#pragma once
// A map by text key that a std::string_view looks up as it stands: the keys a run meets again on
// every line are found without building a string for each look-up.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace reports::engine {

struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

template <class Value>
using TextKeyMap = std::unordered_map<std::string, Value, TextKeyHash, std::equal_to<>>;

}  // namespace reports::engine
