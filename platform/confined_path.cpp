/*
 * Decides whether a name read from a file may be joined to a folder. The text is judged first, by
 * its last part and by the subfolder before it; then the name is walked part by part on the disk
 * to refuse symbolic links.
 */
#include "platform/confined_path.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/file.h"
#include "platform/text.h"

namespace platform {

namespace {

// The explicit length 2 keeps the zero byte in the searched set; a plain literal would end before
// it.
bool plainPart(std::string_view part) {
    return !part.empty() && part != "." && part != ".." &&
           part.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}

// lstat looks at the link itself, where stat would follow it. A path that cannot be looked up
// counts as no link, so a file still to be created passes.
bool symbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(nativePath(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

std::optional<std::string> confinedPath(const std::string& folder, std::string_view name,
                                        std::span<const std::string_view> subfolders) {
    const std::size_t slash = name.rfind('/');
    const std::string_view under =
        slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (!plainPart(file)) return std::nullopt;
    if (!under.empty() &&
        std::none_of(subfolders.begin(), subfolders.end(), [&](std::string_view subfolder) {
            return upperCase(subfolder) == upperCase(under);
        })) {
        return std::nullopt;
    }
    // Each part as the disk has it: a link anywhere on the way could lead anywhere.
    std::string at = folder;
    std::string_view rest = name;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('/'), rest.size());
        const std::string_view part = rest.substr(0, end);
        // Catches what the split above lets through: "/X" has an empty subfolder and a plain last
        // part, but its first part here is empty.
        if (!plainPart(part)) return std::nullopt;
        at = resolvePath(at + std::string(part));
        if (symbolicLink(at)) return std::nullopt;
        at += '/';
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return folder + std::string(name);
}

}  // namespace platform
