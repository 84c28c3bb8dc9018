#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/link_free_path.h"
#include "platform/lock_deadline.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace platform {
namespace {

// Far past any record of any data file: the byte whose read lock marks an open file.
constexpr off_t kOpenMarker = off_t{1} << 50;
static_assert(File::kFirstFreeLockByte == kOpenMarker + 1,
              "the free bytes begin past the exclusive open's range");

// `command` F_OFD_SETLKW waits for a lock that others hold.
bool lockRange(int fd, short type, off_t start, off_t length, int command = F_OFD_SETLK) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    lock.l_pid = 0;
    return ::fcntl(fd, command, &lock) == 0;
}

OpenFailure::Kind kindOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return OpenFailure::Kind::Missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return OpenFailure::Kind::NoPermission;
        case EISDIR:
        case ELOOP:
            return OpenFailure::Kind::NotRegularFile;
        default:
            return OpenFailure::Kind::Other;
    }
}

using namespace literals;

[[noreturn]] void fail(const std::string& path, OpenFailure::Kind kind, int error) {
    const std::string what =
        kind == OpenFailure::Kind::SharingConflict
            ? "Tiedostoa " + path + " ei voi avata: toinen kassa käyttää sitä"_w
            : systemErrorText(error, FileStep::Open, path);
    throw FileError(what, OpenFailure{kind, error, path});
}

// What stands in a plain file's place, by its mode.
NotPlainFile notPlainFileOf(mode_t mode) {
    if (S_ISDIR(mode)) return NotPlainFile::Folder;
    if (S_ISFIFO(mode)) return NotPlainFile::Pipe;
    if (S_ISSOCK(mode)) return NotPlainFile::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return NotPlainFile::Device;
    if (S_ISLNK(mode)) return NotPlainFile::Link;
    return NotPlainFile::Other;
}

[[noreturn]] void failNotPlain(const std::string& path, NotPlainFile found, FileStep step) {
    throw FileError(notPlainFileText(step, path, found),
                    OpenFailure{OpenFailure::Kind::NotRegularFile, 0, path});
}

// A read or write that failed on an open file: the file is named, and a full disk is told as such.
[[noreturn]] void failTransfer(const std::string& path, bool writing, int error) {
    const bool diskFull = error == ENOSPC || error == EDQUOT;
    throw FileError(
        systemErrorText(error, writing ? FileStep::Write : FileStep::Read, path),
        OpenFailure{diskFull ? OpenFailure::Kind::DiskFull : kindOf(error), error, path});
}

// A path whose folder could not be reached: a folder on its way that is a link is named.
[[noreturn]] void failPlace(const std::string& path, const PathPlace& place, FileStep step) {
    const int error = place.error();
    throw FileError(error == ELOOP ? linkedFolderText(step, path, place.stoppedAt())
                                   : systemErrorText(error, step, path),
                    OpenFailure{kindOf(error), error, path});
}

// The descriptor of a file peeked at, closed however the peek ends.
struct PeekedDescriptor {
    explicit PeekedDescriptor(int descriptor) : fd(descriptor) {}
    const int fd;
    PeekedDescriptor(const PeekedDescriptor&) = delete;
    PeekedDescriptor& operator=(const PeekedDescriptor&) = delete;
    ~PeekedDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string nativePath(const std::string& path) {
    return toUtf8(path);
}

std::string resolvePath(const std::string& path) {
    // Only the spelling of a name is looked up here: whatever uses it reaches the file on its own
    // way, which passes no link below the data folder. Most names are spelt as on the disk.
    struct stat info {};
    if (::stat(nativePath(path).c_str(), &info) == 0) return path;
    const PathPlace place(path);
    if (!place.reached()) return path;
    const auto slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string wanted = upperCase(name);
    const int listed = place.openFolderForListing();
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0) ::close(listed);
        return path;
    }
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = toWindows1252(entry->d_name);
        if (upperCase(candidate) == wanted) {
            found = folder + candidate;
            break;
        }
    }
    ::closedir(dir);
    return found.empty() ? path : found;
}

namespace {

// A file opened without a share lock yet: its descriptor, the name it has on disk and whether
// the open made it.
struct UnlockedOpen {
    int fd = -1;
    std::string actual;
    bool created = false;
};

// An open refused by what stands at the name (a folder, a socket, a device without its driver):
// named for what it is; any other failure as the system gave it.
[[noreturn]] void failOpen(const std::string& path, const PathPlace& place, int error) {
    if (error == ELOOP) failNotPlain(path, NotPlainFile::Link, FileStep::Open);
    struct stat info {};
    if ((error == EISDIR || error == ENXIO || error == ENODEV) &&
        ::fstatat(place.folder(), place.name(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        failNotPlain(path, notPlainFileOf(info.st_mode), FileStep::Open);
    }
    fail(path, kindOf(error), error);
}

// What the open gave is a plain file the program may use, and waits like one: anything else is
// closed and named. A file written in place must have no other name, or the write would change
// the file behind that name too (one outside the folder, laid there as a hard link).
void checkOpened(int fd, const std::string& path, Access access) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        fail(path, kindOf(error), error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        failNotPlain(path, notPlainFileOf(info.st_mode), FileStep::Open);
    }
    if (access == Access::ReadWrite && info.st_nlink > 1) {
        ::close(fd);
        failNotPlain(path, NotPlainFile::HardLinked, FileStep::Open);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        fail(path, kindOf(error), error);
    }
}

UnlockedOpen openUnlocked(const std::string& path, Access access, Create create) {
    // A symbolic link in a file's place could lead anywhere (the shared folder is anyone's to
    // write): it is refused, never followed, and named in the error. Opened without waiting, so
    // that a pipe or a device laid at the name cannot stop the till before its kind is seen.
    int flags = (access == Access::Read ? O_RDONLY : (O_RDWR | O_CREAT)) | O_NOFOLLOW | O_NONBLOCK |
                O_NOCTTY;
    if (create != Create::No) flags |= O_CREAT;
    // The name as given first; only a name not found is looked for in another case.
    std::string actual = path;
    std::optional<PathPlace> place(std::in_place, actual);
    if (!place->reached()) failPlace(actual, *place, FileStep::Open);
    int fd = ::openat(place->folder(), place->name(), (flags & ~O_CREAT) | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create != Create::AsSpelt) {
        const std::string resolved = resolvePath(path);
        if (resolved != path) {
            actual = resolved;
            place.emplace(actual);
            if (!place->reached()) failPlace(actual, *place, FileStep::Open);
            fd = ::openat(place->folder(), place->name(), (flags & ~O_CREAT) | O_CLOEXEC);
        } else {
            errno = ENOENT;
        }
    }
    bool created = false;
    if (fd < 0 && errno == ENOENT && (flags & O_CREAT) != 0) {
        fd = ::openat(place->folder(), place->name(), flags | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) failOpen(actual, *place, errno);
    checkOpened(fd, actual, access);
    return {fd, actual, created};
}

// A lock that could not be had: closes the file and tells why.
[[noreturn]] void failLock(const UnlockedOpen& opened, int error) {
    ::close(opened.fd);
    if (error == EAGAIN || error == EACCES)
        fail(opened.actual, OpenFailure::Kind::SharingConflict, 0);
    fail(opened.actual, kindOf(error), error);
}

// Blocks until the range is write-locked: false when the deadline passed first (errno EINTR), or
// another failure (errno set).
bool lockRangeWaiting(int fd, off_t start, off_t length, const LockDeadline& deadline) {
    for (;;) {
        if (lockRange(fd, F_WRLCK, start, length, F_OFD_SETLKW)) return true;
        if (errno != EINTR) return false;
        if (deadline.passed()) return false;
    }
}

}  // namespace

File File::open(const std::string& path, Access access, Share share, Create create) {
    const UnlockedOpen opened = openUnlocked(path, access, create);
    bool locked = true;
    switch (share) {
        case Share::DenyNone:
            locked = lockRange(opened.fd, F_RDLCK, kOpenMarker, 1);
            break;
        case Share::DenyWrite:
            locked = lockRange(opened.fd, F_WRLCK, 0, kOpenMarker);
            break;
        case Share::DenyAll:
            locked = lockRange(opened.fd, F_WRLCK, 0, kOpenMarker + 1);
            break;
    }
    if (!locked) failLock(opened, errno);
    File file(opened.fd, opened.actual, access, share);
    file.created_ = opened.created;
    return file;
}

std::optional<File> File::openWriteLockedWithin(const std::string& path,
                                                std::chrono::milliseconds limit) {
    if (limit.count() > 0) return openWriteLockedBy(path, LockDeadline(limit));
    const UnlockedOpen opened = openUnlocked(path, Access::ReadWrite, Create::No);
    if (!lockRange(opened.fd, F_WRLCK, 0, kOpenMarker)) {
        const int error = errno;
        if (error != EAGAIN && error != EACCES) failLock(opened, error);
        ::close(opened.fd);
        return std::nullopt;
    }
    File file(opened.fd, opened.actual, Access::ReadWrite, Share::DenyWrite);
    file.created_ = opened.created;
    return file;
}

std::optional<File> File::openWriteLockedBy(const std::string& path, const LockDeadline& deadline) {
    const UnlockedOpen opened = openUnlocked(path, Access::ReadWrite, Create::No);
    if (!lockRangeWaiting(opened.fd, 0, kOpenMarker, deadline)) {
        const int error = errno;
        if (error != EINTR) failLock(opened, error);
        ::close(opened.fd);
        return std::nullopt;
    }
    File file(opened.fd, opened.actual, Access::ReadWrite, Share::DenyWrite);
    file.created_ = opened.created;
    return file;
}

namespace {

// Only the bytes past every share mode's range are the caller's to lock.
void checkFreeByte(const std::string& path, int64_t byte) {
    if (byte < File::kFirstFreeLockByte)
        throw std::logic_error("lukkotavu " + std::to_string(byte) + " tiedoston " + path +
                               " jakotilojen alueella");
}

}  // namespace

bool File::tryLockByte(int64_t byte) const {
    checkFreeByte(path_, byte);
    if (lockRange(fd_, F_WRLCK, byte, 1)) return true;
    const int error = errno;
    if (error == EAGAIN || error == EACCES) return false;
    fail(path_, kindOf(error), error);
}

bool File::lockByteBy(int64_t byte, const LockDeadline& deadline) const {
    checkFreeByte(path_, byte);
    if (lockRangeWaiting(fd_, byte, 1, deadline)) return true;
    const int error = errno;
    if (error == EINTR) return false;
    fail(path_, kindOf(error), error);
}

void File::unlockByte(int64_t byte) const {
    checkFreeByte(path_, byte);
    lockRange(fd_, F_UNLCK, byte, 1);
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      access_(other.access_),
      share_(other.share_),
      reads_(other.reads_),
      written_(other.written_),
      created_(other.created_),
      held_(other.held_),
      guard_(other.guard_) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        access_ = other.access_;
        share_ = other.share_;
        reads_ = other.reads_;
        written_ = other.written_;
        created_ = other.created_;
        held_ = other.held_;
        guard_ = other.guard_;
    }
    return *this;
}

File File::duplicate() const {
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        const int error = errno;
        fail(path_, kindOf(error), error);
    }
    return File(fd, path_, access_, share_);
}

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t File::readAt(int64_t offset, std::span<char> buffer) const {
    ++reads_;
    if (guard_ != nullptr) {
        if (const auto held = guard_->readHeld(*this, offset, buffer)) return *held;
    }
    return readStored(offset, buffer);
}

std::size_t File::peekAt(int64_t offset, std::span<char> buffer) const {
    ++reads_;
    if (guard_ != nullptr) {
        if (const auto held = guard_->readHeld(*this, offset, buffer)) return *held;
    }
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) failTransfer(path_, false, errno);
    }
}

std::size_t File::readStored(int64_t offset, std::span<char> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::pread(fd_, buffer.data() + done, buffer.size() - done,
                                  static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            failTransfer(path_, false, errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void File::writeAt(int64_t offset, std::span<const char> bytes) {
    if (access_ == Access::Read)
        throw FileError("Tiedosto " + path_ + " on avattu vain lukemista varten",
                        OpenFailure{OpenFailure::Kind::NoPermission, EBADF, path_});
    if (guard_ != nullptr && guard_->beforeWrite(*this, offset, bytes)) {
        written_ = true;
        return;
    }
    writeStored(offset, bytes);
}

void File::writeStored(int64_t offset, std::span<const char> bytes) {
    written_ = true;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            failTransfer(path_, true, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

int64_t File::size() const {
    if (guard_ != nullptr) {
        if (const auto held = guard_->heldLength(*this)) return *held;
    }
    return storedSize();
}

void File::refuseOtherNames() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail(path_, OpenFailure::Kind::Other, errno);
    if (info.st_nlink > 1) failNotPlain(path_, NotPlainFile::HardLinked, FileStep::Open);
}

int64_t File::storedSize() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail(path_, OpenFailure::Kind::Other, errno);
    return info.st_size;
}

void File::truncate(int64_t length) {
    if (access_ == Access::Read) fail(path_, OpenFailure::Kind::NoPermission, EBADF);
    if (guard_ != nullptr && guard_->beforeTruncate(*this, length)) {
        written_ = true;
        return;
    }
    truncateStored(length);
}

void File::truncateStored(int64_t length) {
    written_ = true;
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) failTransfer(path_, true, errno);
}

namespace {

// Whether a failed flush of `fd` (its error `error`) left nothing unstored: only a kind of file
// that has no flush (a folder on a share that keeps no list of its own to force, a device) answers
// EINVAL, and the kind is asked of the file itself. A regular file that answers so, or any other
// error (EIO, and EROFS, which a file system gives once its journal has stopped after a disk
// error), means that what was written may never reach the disk: the flush failed, whatever
// earlier flushes said, and no later one can tell otherwise.
bool flushUnsupported(int fd, int error) {
    struct stat kind {};
    return error == EINVAL && ::fstat(fd, &kind) == 0 && !S_ISREG(kind.st_mode);
}

// The writing out of a descriptor's changed pages begun, not waited for: the flush that follows
// waits for it, and reports what went wrong on the way. A kind of file with no pages to write out
// (a pipe, a device: ESPIPE) has nothing to begin, as it has no flush; any other refusal is a
// failure of the flush it begins.
void beginWriteOut(int fd, const std::string& path) {
    if (::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0) return;
    const int error = errno;
    if (!flushUnsupported(fd, error == ESPIPE ? EINVAL : error)) failTransfer(path, true, error);
}

}  // namespace

void File::sync() const {
    if (::fsync(fd_) == 0) {
        // Changes still held back by the guard reach the file later and want a flush of their own.
        if (guard_ == nullptr || !guard_->heldLength(*this)) written_ = false;
        return;
    }
    const int error = errno;
    if (!flushUnsupported(fd_, error)) failTransfer(path_, true, error);
}

void File::beginFlush() const {
    beginWriteOut(fd_, path_);
}

std::string File::readAll() const {
    std::string bytes(static_cast<std::size_t>(size()), '\0');
    bytes.resize(readAt(0, bytes));
    return bytes;
}

namespace {

// `step` on the name as given, and only when that is not there, on its spelling on the disk:
// most names are given as they are spelt, and each step below the data folder passes its folders.
template <typename Step>
bool withName(const std::string& path, const Step& step) {
    {
        const PathPlace place(path);
        if (step(place)) return true;
        if (!place.reached() || errno != ENOENT) return false;
    }
    const std::string actual = resolvePath(path);
    if (actual == path) return false;
    const PathPlace place(actual);
    return step(place);
}

// What the name holds. Only looked at: a file reached through a link is never opened, so the
// look follows links as the system does.
bool lookUp(const std::string& path, struct stat& info) {
    return ::stat(nativePath(resolvePath(path)).c_str(), &info) == 0;
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat info {};
    return lookUp(path, info) && S_ISREG(info.st_mode);
}

std::optional<NotPlainFile> notPlainFileAt(const std::string& path) {
    std::optional<NotPlainFile> found;
    withName(path, [&found](const PathPlace& place) {
        struct stat info {};
        if (!place.reached()) {
            if (place.error() == ELOOP) found = NotPlainFile::Link;
            return place.error() == ELOOP;
        }
        if (::fstatat(place.folder(), place.name(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (!S_ISREG(info.st_mode)) found = notPlainFileOf(info.st_mode);
        return true;
    });
    return found;
}

bool hasOtherNamesAt(const std::string& path) {
    bool linked = false;
    withName(path, [&linked](const PathPlace& place) {
        struct stat info {};
        if (!place.reached()) return false;
        if (::fstatat(place.folder(), place.name(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
        linked = S_ISREG(info.st_mode) && info.st_nlink > 1;
        return true;
    });
    return linked;
}

bool onlyOtherNameIs(const std::string& second, const std::string& first) {
    const auto plainFileAt = [](const std::string& path) {
        std::optional<struct stat> found;
        withName(path, [&found](const PathPlace& place) {
            struct stat info {};
            if (!place.reached()) return false;
            if (::fstatat(place.folder(), place.name(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                return false;
            if (S_ISREG(info.st_mode)) found = info;
            return true;
        });
        return found;
    };
    const std::optional<struct stat> kept = plainFileAt(second);
    const std::optional<struct stat> named = plainFileAt(first);
    return kept && named && kept->st_dev == named->st_dev && kept->st_ino == named->st_ino &&
           kept->st_nlink == 2;
}

bool fileExistsAsSpelt(const std::string& path) {
    struct stat info {};
    return ::stat(nativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool folderExists(const std::string& path) {
    struct stat info {};
    return lookUp(path, info) && S_ISDIR(info.st_mode);
}

bool folderIsEmpty(const std::string& path) {
    const int fd = ::open(nativePath(resolvePath(path)).c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

bool folderWritable(const std::string& folder) {
    return folderExists(folder) &&
           ::access(nativePath(resolvePath(folder)).c_str(), W_OK | X_OK) == 0;
}

int64_t fileLength(const std::string& path) {
    struct stat info {};
    if (!lookUp(path, info)) return -1;
    return info.st_size;
}

std::size_t peekFile(const std::string& path, int64_t offset, std::span<char> buffer) {
    // Not blocking: a pipe given a listed file's name must not stop the reader.
    const PathPlace place(path);
    if (!place.reached()) failPlace(path, place, FileStep::Open);
    const PeekedDescriptor peeked{::openat(
        place.folder(), place.name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY)};
    if (peeked.fd < 0) failOpen(path, place, errno);
    struct stat info {};
    if (::fstat(peeked.fd, &info) == 0 && !S_ISREG(info.st_mode))
        failNotPlain(path, notPlainFileOf(info.st_mode), FileStep::Read);
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::pread(peeked.fd, buffer.data() + done, buffer.size() - done,
                                  static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failTransfer(path, false, errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

namespace {

enum class Listed { Files, Folders, Every };

std::vector<std::string> listedNames(const std::string& folder, const std::string& pattern,
                                     Listed listed) {
    std::vector<std::string> names;
    // Below the data folder a linked subfolder is not listed: its names lie elsewhere.
    const PathPlace place(folder.empty() ? std::string(".") : folder);
    const int opened = place.reached() ? place.openAsFolder() : -1;
    DIR* dir = opened < 0 ? nullptr : ::fdopendir(opened);
    if (!dir) {
        if (opened >= 0) ::close(opened);
        return names;
    }
    const bool folders = listed == Listed::Folders;
    const std::string wanted = upperCase(pattern);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = toWindows1252(entry->d_name);
        if (name == "." || name == "..") continue;
        if (::fnmatch(wanted.c_str(), upperCase(name).c_str(), FNM_NOESCAPE) != 0) continue;
        if (listed == Listed::Every) {
            names.push_back(name);
            continue;
        }
        // The entry's own type where the file system gives it; a link or an unknown type is
        // looked up, so that a link counts as what it points to.
        if (entry->d_type == DT_REG || entry->d_type == DT_DIR) {
            if ((entry->d_type == DT_DIR) == folders) names.push_back(name);
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0) continue;
        if (folders ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    // By name without regard to case, as a folder list shows them ("kauppa" before "Varasto").
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) keyed.emplace_back(upperCase(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [upper, name] : keyed) names.push_back(std::move(name));
    return names;
}

}  // namespace

std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern,
                                    bool folders) {
    return listedNames(folder, pattern, folders ? Listed::Folders : Listed::Files);
}

std::vector<std::string> listFolderEntries(const std::string& folder, const std::string& pattern) {
    return listedNames(folder, pattern, Listed::Every);
}

bool deleteFile(const std::string& path) {
    return withName(path, [](const PathPlace& place) {
        return place.reached() && ::unlinkat(place.folder(), place.name(), 0) == 0;
    });
}

void refuseLinkOnTheWay(const std::string& path, FileStep step) {
    const PathPlace place(path);
    if (place.error() == ELOOP) failPlace(path, place, step);
}

bool makeFolder(const std::string& path) {
    const PathPlace place(path);
    return place.reached() && ::mkdirat(place.folder(), place.name(), 0777) == 0;
}

namespace {

// Renames between two places reached; `refuseLink`: a link at `from` is not given the new name.
void renameBetween(const std::string& from, const std::string& to, bool refuseLink) {
    const PathPlace fromPlace(from);
    if (!fromPlace.reached()) failPlace(from, fromPlace, FileStep::Rename);
    const PathPlace toPlace(to);
    if (!toPlace.reached()) failPlace(to, toPlace, FileStep::Rename);
    struct stat info {};
    if (refuseLink &&
        ::fstatat(fromPlace.folder(), fromPlace.name(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode)) {
        failTransfer(from, true, ELOOP);
    }
    if (::renameat(fromPlace.folder(), fromPlace.name(), toPlace.folder(), toPlace.name()) != 0)
        failTransfer(refuseLink ? to : from, true, errno);
}

}  // namespace

void renameFile(const std::string& from, const std::string& to) {
    // A link given a file's name would lead its readers anywhere.
    renameBetween(resolvePath(from), resolvePath(to), true);
}

void renameEntry(const std::string& from, const std::string& to) {
    renameBetween(resolvePath(from), to, false);
}

OpenedForFlush::OpenedForFlush(OpenedForFlush&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

OpenedForFlush& OpenedForFlush::operator=(OpenedForFlush&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

OpenedForFlush::~OpenedForFlush() {
    if (fd_ >= 0) ::close(fd_);
}

OpenedForFlush OpenedForFlush::file(const std::string& path) {
    const std::string actual = resolvePath(path);
    const PathPlace place(actual);
    if (!place.reached()) failPlace(actual, place, FileStep::Write);
    const int fd = ::openat(place.folder(), place.name(),
                            O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0 && errno != ENOENT) failTransfer(actual, true, errno);
    return OpenedForFlush(fd, actual);
}

OpenedForFlush OpenedForFlush::folder(const std::string& path) {
    const std::string folder = path.empty() ? "." : path;
    // A folder below the data folder that is a link holds nothing the program made: nothing there
    // is flushed.
    const PathPlace place(folder);
    if (!place.reached()) return OpenedForFlush(-1, folder);
    const int fd = place.openAsFolder();
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR && errno != EACCES && errno != ELOOP)
        failTransfer(folder, true, errno);
    return OpenedForFlush(fd, folder);
}

void OpenedForFlush::beginFlush() const {
    if (fd_ >= 0) beginWriteOut(fd_, path_);
}

void OpenedForFlush::flush() const {
    if (fd_ < 0 || ::fsync(fd_) == 0) return;
    const int error = errno;
    if (!flushUnsupported(fd_, error)) failTransfer(path_, true, error);
}

void flushFile(const std::string& path) {
    OpenedForFlush::file(path).flush();
}

void flushFolder(const std::string& path) {
    OpenedForFlush::folder(path).flush();
}

}  // namespace platform
