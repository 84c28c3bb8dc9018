/*
 * Holds a write lock on a file through one open descriptor, which the lock object owns. tryAcquire
 * opens the file, checks its owner and kind, and asks for the lock without waiting; a lock held
 * elsewhere gives nullopt, and other failures go to failLock, which throws. A move hands the
 * descriptor on and leaves -1 behind, so one object closes it and thereby drops the lock.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace platform {
namespace {

// Error texts are Windows-1252 like every text of the program.
std::string lockName(const std::filesystem::path& file) {
    return toWindows1252(file.string());
}

[[noreturn]] void failLock(int error, FileStep step, const std::filesystem::path& file) {
    // A symbolic link refused by O_NOFOLLOW arrives here as ELOOP and so counts as Other.
    const auto kind = error == ENOENT                     ? OpenFailure::Kind::Missing
                      : error == EACCES || error == EPERM ? OpenFailure::Kind::NoPermission
                                                          : OpenFailure::Kind::Other;
    throw FileError(systemErrorText(error, step, lockName(file)) +
                        w(" (lukko, joka estää käynnistämästä ohjelmaa kahdesti)"),
                    OpenFailure{kind, error, lockName(file)});
}

}  // namespace

std::filesystem::path InstanceLock::defaultPath() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        return std::filesystem::path(runtime) / "noxwin.lock";
    }
    return std::filesystem::path("/tmp") / ("noxwin-" + std::to_string(::geteuid()) + ".lock");
}

std::optional<InstanceLock> InstanceLock::tryAcquire(const std::filesystem::path& file) {
    // In a folder that others may write to (the /tmp fallback) a symbolic link or a file of
    // another user must not decide whether the program starts.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        failLock(errno, FileStep::Open, file);
    }
    // Owned from here on, so that a throw below closes the descriptor as well.
    InstanceLock lock(fd);
    struct stat status {};
    // O_CREAT opens an existing file as it is, so its owner has to be checked after the open.
    if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid() || !S_ISREG(status.st_mode)) {
        failLock(EPERM, FileStep::Open, file);
    }
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    // Length 0 reaches to the end of the file however long it is, so an empty file can be locked.
    range.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return lock;
    if (errno == EAGAIN || errno == EACCES) return std::nullopt;
    failLock(errno, FileStep::Lock, file);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
