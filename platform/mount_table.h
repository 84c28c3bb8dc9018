#pragma once
// The machine's mounts as the kernel lists them for this process (/proc/self/mountinfo), and the
// mount that holds a given folder: its file system type and options tell whether byte-range locks
// and flushes made there reach the other machines that use the same share.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the kernel lists this process's mounts.
inline constexpr const char* kOwnMountTable = "/proc/self/mountinfo";

struct Mount {
    // Native paths and texts, the kernel's octal escapes (\040 for a blank) undone.
    std::string mountPoint;
    std::string fileSystemType;
    std::string source;
    // The mount's own options, then those of its file system, each as written ("nolock",
    // "local_lock=all").
    std::vector<std::string> options;

    bool hasOption(std::string_view option) const;
};

// The mounts of a table in the kernel's mountinfo form, in its order. A line without the fields
// of that form is passed over: nothing in it could be a mount.
std::vector<Mount> parseMountTable(std::string_view text);
// The table read from `path`. Throws FileError when it cannot be read.
std::vector<Mount> readMountTable(const std::string& path);

// The mount holding the absolute native path `realPath` (no links, no "." or ".."): the one with
// the longest mount point on the way to it, the later of equal ones (a mount over another hides
// it). nullopt when none holds it.
std::optional<Mount> mountHolding(const std::vector<Mount>& mounts, std::string_view realPath);

}  // namespace platform
