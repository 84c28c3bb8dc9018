#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

// Error texts are Windows-1252 like every text of the program.
std::string lockName(const std::filesystem::path& file) {
    return toWindows1252(file.string());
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
        throw std::system_error(errno, std::generic_category(),
                                "Ajossa olevan ohjelman lukkoa ei voi avata: " + lockName(file));
    }
    InstanceLock lock(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid() || !S_ISREG(status.st_mode)) {
        throw std::system_error(
            EPERM, std::generic_category(),
            w("Ajossa olevan ohjelman lukko ei ole käyttäjän oma: ") + lockName(file));
    }
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return lock;
    if (errno == EAGAIN || errno == EACCES) return std::nullopt;
    throw std::system_error(errno, std::generic_category(),
                            "Ajossa olevan ohjelman lukkoa ei voi ottaa: " + lockName(file));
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
