#include "platform/file_time.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "platform/day_number.h"
#include "platform/file.h"

namespace platform {

namespace {

int64_t nanosecondsOf(const timespec& time) {
    constexpr int64_t kNanoseconds = 1'000'000'000;
    return static_cast<int64_t>(time.tv_sec) * kNanoseconds + time.tv_nsec;
}

}  // namespace

std::optional<double> fileModified(const std::string& path) {
    struct stat status {};
    // The name as given first: a listing's names are exact, and a second look costs a lookup.
    if (::stat(nativePath(path).c_str(), &status) != 0 &&
        ::stat(nativePath(resolvePath(path)).c_str(), &status) != 0) {
        return std::nullopt;
    }
    std::tm local{};
    const std::time_t seconds = status.st_mtime;
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    return dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           timeFraction(local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<FileVersion> fileVersion(const File& file) {
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0) return std::nullopt;
    return FileVersion{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                       static_cast<int64_t>(status.st_size), nanosecondsOf(status.st_mtim),
                       nanosecondsOf(status.st_ctim)};
}

int64_t wallClockNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanosecondsOf(now);
}

bool versionSettled(const FileVersion& version, int64_t seenAtNanoseconds) {
    // A time ahead of the look (another machine's clock) is as unsettled as a recent one.
    const int64_t latest = std::max(version.modifiedNanoseconds, version.changedNanoseconds);
    return latest < seenAtNanoseconds - kFileTimeStepNanoseconds;
}

}  // namespace platform
