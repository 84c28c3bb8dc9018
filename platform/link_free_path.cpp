#include "platform/link_free_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

#include "platform/file.h"

namespace platform {
namespace {

struct RefusingFolders {
    std::mutex mutex;
    std::set<std::string, std::less<>> folders;
};

RefusingFolders& refusing() {
    static RefusingFolders folders;
    return folders;
}

// Whether a part of the path is "..": a path the program was given that way (a setting) leads out
// of the folder it passes, which so holds nothing of it.
bool leadsOut(std::string_view path) {
    return path == ".." || path.starts_with("../") || path.ends_with("/..") ||
           path.find("/../") != std::string_view::npos;
}

// The length of the outermost refusing folder that `path` lies strictly below.
std::optional<std::size_t> refusingFolderOf(std::string_view path) {
    if (leadsOut(path)) return std::nullopt;
    RefusingFolders& all = refusing();
    const std::lock_guard lock(all.mutex);
    if (all.folders.empty()) return std::nullopt;
    for (std::size_t slash = path.find('/');
         slash != std::string_view::npos && slash + 1 < path.size();
         slash = path.find('/', slash + 1)) {
        if (all.folders.contains(path.substr(0, slash + 1))) return slash + 1;
    }
    return std::nullopt;
}

}  // namespace

void refuseLinksBelow(const std::string& folder) {
    if (folder.empty() || folder.back() != '/') return;
    RefusingFolders& all = refusing();
    const std::lock_guard lock(all.mutex);
    all.folders.insert(folder);
}

PathPlace::PathPlace(const std::string& path) : folder_(AT_FDCWD), name_(nativePath(path)) {
    std::string_view trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    const std::size_t slash = trimmed.rfind('/');
    if (slash != std::string_view::npos)
        folderPath_ = nativePath(std::string(trimmed.substr(0, slash + 1)));
    const std::optional<std::size_t> below = refusingFolderOf(trimmed);
    if (!below) return;
    confined_ = true;
    // Without its "/": a link at the last name is found, not passed through.
    name_ = nativePath(std::string(trimmed));
    // A name straight in the folder needs no walk: the folder itself is the till's setting.
    if (slash + 1 <= *below) return;
    int at = ::open(nativePath(std::string(trimmed.substr(0, *below))).c_str(),
                    O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) {
        error_ = errno;
        stoppedAt_ = std::string(trimmed.substr(0, *below));
        return;
    }
    std::size_t from = *below;
    while (from < slash) {
        const std::size_t end = trimmed.find('/', from);
        const std::string part = nativePath(std::string(trimmed.substr(from, end - from)));
        from = end + 1;
        if (part.empty()) continue;
        const int next = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            int error = errno;
            struct stat info {};
            if ((error == ENOTDIR || error == ELOOP) &&
                ::fstatat(at, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(info.st_mode)) {
                error = ELOOP;
            }
            ::close(at);
            error_ = error;
            stoppedAt_ = std::string(trimmed.substr(0, end));
            return;
        }
        ::close(at);
        at = next;
    }
    folder_ = at;
    name_ = nativePath(std::string(trimmed.substr(slash + 1)));
}

PathPlace::~PathPlace() {
    if (folder_ >= 0) ::close(folder_);
}

int PathPlace::openFolderForListing() const {
    if (folder_ != AT_FDCWD) return ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return ::open(folderPath_.empty() ? "." : folderPath_.c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int PathPlace::openAsFolder() const {
    return ::openat(folder_, name_.empty() ? "." : name_.c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | (confined_ ? O_NOFOLLOW : 0));
}

}  // namespace platform
