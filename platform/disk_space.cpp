/*
 * Asks the file system for a folder's free bytes; -1 means it failed.
 */
#include "platform/disk_space.h"

#include <sys/statvfs.h>

#include "platform/file.h"

namespace platform {

int64_t freeBytesIn(const std::string& folder) {
    struct statvfs status {};
    if (::statvfs(nativePath(folder).c_str(), &status) != 0) return -1;
    // f_bavail counts in f_frsize units and omits root's reserve.
    return static_cast<int64_t>(status.f_bavail) * static_cast<int64_t>(status.f_frsize);
}

}  // namespace platform
