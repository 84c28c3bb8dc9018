#pragma once
// A new record file a purge builds under a work name: records appended through a buffer, so that
// a pass over a million records writes a few hundred times, not a million.

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "platform/record_codec.h"

namespace admin {

class PurgeWorkFile {
  public:
    // Creates the file empty at its name as spelt, looking for no other case of it (the run
    // starts only when no work name of any case stands in the folder); an old one of the name is
    // cut to nothing. Throws FileError.
    explicit PurgeWorkFile(const std::string& path);

    template <platform::Record T>
    void append(const T& record) {
        const auto bytes = platform::encodeRecord(record);
        buffer_.append(bytes.data(), bytes.size());
        ++count_;
        if (buffer_.size() >= kBufferBytes) writeBuffer();
    }
    int32_t count() const { return count_; }
    // Writes what the buffer holds; the file's records can then be read back.
    void writeBuffer();
    const platform::File& file() const { return file_; }

  private:
    static constexpr std::size_t kBufferBytes = 1 << 20;
    platform::File file_;
    std::string buffer_;
    int64_t written_ = 0;
    int32_t count_ = 0;
};

}  // namespace admin
