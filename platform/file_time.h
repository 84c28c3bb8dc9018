#pragma once
// When a file was last written, as a day number in local time, as listings of stored documents
// show it.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class File;

// Which version of a file an open handle reads: a file replaced or written since has another.
struct FileVersion {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

// Nothing when the handle cannot be examined.
std::optional<FileVersion> fileVersion(const File& file);

// Nothing when the file does not exist or cannot be examined.
std::optional<double> fileModified(const std::string& path);

}  // namespace platform
