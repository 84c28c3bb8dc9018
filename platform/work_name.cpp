#include "platform/work_name.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/file.h"
#include "platform/text.h"

namespace platform {

using namespace literals;

namespace {

// Whether any entry holds the name, whatever its kind (a file, a folder, a link, a dangling one),
// in any case of its letters.
bool nameTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(nativePath(resolvePath(path)).c_str(), &info) == 0;
}

std::string workFolderOf(const std::string& work) {
    const std::size_t slash = work.rfind('/');
    return slash == std::string::npos ? std::string("./") : work.substr(0, slash + 1);
}

}  // namespace

std::string firstFreeName(const std::string& path, const std::string& suffix) {
    std::string free = path + suffix;
    for (int n = 2; nameTaken(free); ++n) free = path + suffix + std::to_string(n);
    return free;
}

std::optional<WorkNameCleared> clearWorkName(const std::string& work) {
    const std::string actual = resolvePath(work);
    std::optional<NotPlainFile> found = notPlainFileAt(actual);
    struct stat info {};
    // Written in place, a file with a second name would take the bytes to that name's file too.
    if (!found && ::lstat(nativePath(actual).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_nlink > 1) {
        found = NotPlainFile::HardLinked;
    }
    if (!found) return std::nullopt;
    const std::string aside = firstFreeName(actual, ".VIALLINEN");
    renameEntry(actual, aside);
    flushFolder(workFolderOf(actual));
    return WorkNameCleared{actual, *found, aside};
}

std::optional<WorkNameCleared> removeLeftWorkName(const std::string& work) {
    if (std::optional<WorkNameCleared> cleared = clearWorkName(work)) return cleared;
    const std::string actual = resolvePath(work);
    if (!nameTaken(actual)) return std::nullopt;
    if (!deleteFile(actual)) {
        const int error = errno;
        if (nameTaken(actual))
            throw FileError(systemErrorText(error, FileStep::Delete, actual),
                            OpenFailure{OpenFailure::Kind::Other, error, actual});
    }
    flushFolder(workFolderOf(actual));
    return std::nullopt;
}

std::string clearedText(const WorkNameCleared& cleared) {
    return "Tilapäisen tiedoston nimellä "_w + cleared.work + " oli " +
           notPlainFileName(cleared.found) +
           ". Se ei ole kassan oma, joten se siirrettiin sellaisenaan nimelle "_w + cleared.aside +
           ", ja työ jatkui tavalliseen tapaan."_w;
}

}  // namespace platform
