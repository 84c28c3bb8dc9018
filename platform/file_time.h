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
    // The time of the last change of any kind, which the system sets itself on every write and
    // which no program can set back, as it can the time of the last write.
    int64_t changedNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

// Nothing when the handle cannot be examined.
std::optional<FileVersion> fileVersion(const File& file);

// The coarsest step of the file times that a data folder's file system keeps: a change made within
// one step of the last may leave the file with the times and the length it had.
inline constexpr int64_t kFileTimeStepNanoseconds = 2'000'000'000;

// The system's wall clock as nanoseconds since 1970, as file times are given.
int64_t wallClockNanoseconds();

// Whether a version looked at `seenAtNanoseconds` (the wall clock taken before the look) tells
// every later change of the file apart from what it held then: not while its last change lies
// within one step of the look, for a change still to come in the same step may leave the version
// as it is. What was read of a version not settled must be read afresh the next time.
bool versionSettled(const FileVersion& version, int64_t seenAtNanoseconds);

// Nothing when the file does not exist or cannot be examined.
std::optional<double> fileModified(const std::string& path);

}  // namespace platform
