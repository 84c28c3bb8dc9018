#pragma once
// The argument and environment lists that posix_spawn takes: pointers into the caller's texts,
// ended by a null pointer. The texts must outlive the list.

#include <string>
#include <vector>

namespace platform {

inline std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace platform
