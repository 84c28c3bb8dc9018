/*
 * Forks a child that enters new user and mount namespaces, maps itself to root there, mounts a
 * tmpfs of the given size on the folder and runs the work, while the parent waits. Only the exit
 * status comes back: 0 for work that returned, 3 for work that threw, 120 to 122 for a setup step
 * that failed, which the parent turns into nullopt and a reason. Variables the work changes stay
 * changed in the child alone.
 */
#include "tests/support/small_filesystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace testing_support {
namespace {

// Exit statuses of a child that could not make the filesystem.
constexpr int kNoNamespace = 120;
constexpr int kNoMapping = 121;
constexpr int kNoMount = 122;

bool writeProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The kernel takes an id map in a single write, so a short write counts as failure and is not
    // continued.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

}  // namespace

std::optional<int> runOnSmallFilesystem(const std::string& folder, std::size_t bytes,
                                        const std::function<void()>& work, std::string& whyNot) {
    // Read before unshare, since afterwards the unmapped ids would come back as the overflow id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // Otherwise the child would inherit buffered output and might print it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        whyNot = "fork failed";
        return std::nullopt;
    }
    if (child == 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(kNoNamespace);
        // Without privileges, gid_map can be written only after setgroups is denied. A map line
        // such as "0 1000 1" makes outside id 1000 root inside, for one id.
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            ::_exit(kNoMapping);
        }
        const std::string size = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) ::_exit(kNoMount);
        int status = 0;
        try {
            work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "on the small filesystem: %s\n", error.what());
            status = 3;
        } catch (...) {
            status = 3;
        }
        ::_exit(status);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            whyNot = "waitpid failed";
            return std::nullopt;
        }
    }
    if (!WIFEXITED(status)) {
        whyNot = "the child ended by a signal";
        return std::nullopt;
    }
    switch (WEXITSTATUS(status)) {
        case kNoNamespace:
            whyNot = "no user and mount namespace may be made here";
            return std::nullopt;
        case kNoMapping:
            whyNot = "the user namespace's ids cannot be mapped here";
            return std::nullopt;
        case kNoMount:
            whyNot = "no memory filesystem may be mounted in a user namespace here";
            return std::nullopt;
        default:
            return WEXITSTATUS(status);
    }
}

}  // namespace testing_support
