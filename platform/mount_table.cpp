/*
 * Turns the kernel's mountinfo text into Mount records and finds the one a path lies on.
 * readMountTable gathers the whole text and hands it to parseMountTable, which passes it line by
 * line to parseLine. Escapes are undone only after a line is split, so an escaped blank cannot
 * break a field in two. The order of the table is kept throughout, because mountHolding relies on
 * it when two mounts share a mount point.
 */
#include "platform/mount_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file.h"
#include "platform/system_error_text.h"

namespace platform {

namespace {

// The fields of a mountinfo line before the separator "-": id, parent, device, root, mount point,
// mount options, then optional fields; after it the type, the source and the file system's
// options.
constexpr std::size_t kMountPointField = 4;
constexpr std::size_t kMountOptionsField = 5;
constexpr std::size_t kFirstOptionalField = 6;

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a,,b" gives
// three parts and an empty text gives one empty part, so the callers have to cope with them.
std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes a blank, a tab, a line feed and a backslash in a path as "\" and three octal
// digits.
std::string unescaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it stays as it is. For \040 the digits give
        // 0 << 6 | 4 << 3 | 0 = 32, the blank, and the index then skips them.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            text += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

void addOptions(std::vector<std::string>& options, std::string_view field) {
    for (std::string_view option : splitOn(field, ',')) {
        if (!option.empty()) options.emplace_back(option);
    }
}

std::optional<Mount> parseLine(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::string_view field : splitOn(line, ' ')) {
        if (!field.empty()) fields.push_back(field);
    }
    // The search starts past the six fixed fields, so a "-" standing in one of them is not taken
    // for the separator.
    std::size_t separator = kFirstOptionalField;
    while (separator < fields.size() && fields[separator] != "-") ++separator;
    // Type and source must both follow the separator. The test also catches a line with too few
    // fields or no separator, so the fixed fields read below are sure to exist.
    if (separator + 2 >= fields.size()) return std::nullopt;
    Mount mount;
    mount.mountPoint = unescaped(fields[kMountPointField]);
    mount.fileSystemType = unescaped(fields[separator + 1]);
    mount.source = unescaped(fields[separator + 2]);
    addOptions(mount.options, fields[kMountOptionsField]);
    if (separator + 3 < fields.size()) addOptions(mount.options, fields[separator + 3]);
    if (mount.mountPoint.empty() || mount.mountPoint.front() != '/') return std::nullopt;
    return mount;
}

// Whether `path` lies at or below the mount point.
bool holds(std::string_view mountPoint, std::string_view path) {
    if (mountPoint == "/") return true;
    // The prefix must end at a whole path component: /srv/kassa holds /srv/kassa/DATASET but not
    // /srv/kassa2. The root is answered above, as its own slash is already part of the prefix.
    return path.starts_with(mountPoint) &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// Closes the descriptor on every way out of readMountTable, also when failRead throws.
struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

[[noreturn]] void failRead(const std::string& path, int error) {
    throw FileError(systemErrorText(error, FileStep::Read, path),
                    OpenFailure{OpenFailure::Kind::Other, error, path});
}

}  // namespace

bool Mount::hasOption(std::string_view option) const {
    for (const std::string& own : options) {
        // Compared as a whole text: "local_lock" does not find "local_lock=none".
        if (own == option) return true;
    }
    return false;
}

std::vector<Mount> parseMountTable(std::string_view text) {
    std::vector<Mount> mounts;
    for (std::string_view line : splitOn(text, '\n')) {
        if (std::optional<Mount> mount = parseLine(line)) mounts.push_back(std::move(*mount));
    }
    return mounts;
}

std::vector<Mount> readMountTable(const std::string& path) {
    // The kernel's tables tell no length beforehand: read until the end.
    const Descriptor file(::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) failRead(path, errno);
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) failRead(path, errno);
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return parseMountTable(text);
}

std::optional<Mount> mountHolding(const std::vector<Mount>& mounts, std::string_view realPath) {
    const Mount* found = nullptr;
    for (const Mount& mount : mounts) {
        if (!holds(mount.mountPoint, realPath)) continue;
        // Two mount points of equal length that both hold the path are the same point, so >= picks
        // the mount stacked on top.
        if (found == nullptr || mount.mountPoint.size() >= found->mountPoint.size()) found = &mount;
    }
    if (found == nullptr) return std::nullopt;
    return *found;
}

}  // namespace platform
