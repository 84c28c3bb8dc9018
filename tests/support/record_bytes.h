#pragma once
// Records as the bytes of a data file, and back: for fixtures written and files read back by tests.

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/record_codec.h"

namespace testing_support {

template <platform::Record T>
std::string bytesOf(const T& record) {
    const auto bytes = platform::encodeRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

// Every whole record of a file's bytes.
template <platform::Record T>
std::vector<T> recordsOf(const std::string& bytes) {
    std::vector<T> records;
    for (std::size_t at = 0; at + T::kSize <= bytes.size(); at += T::kSize)
        records.push_back(platform::decodeRecord<T>(std::span(bytes.data() + at, T::kSize)));
    return records;
}

// A value's bytes, or a text, written over a record's bytes at an offset.
template <class T>
void put(std::string& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}
inline void putText(std::string& bytes, std::size_t offset, const std::string& text) {
    bytes.replace(offset, text.size(), text);
}

}  // namespace testing_support
