#pragma once
// The lock that keeps a user from running two copies of the program on one machine: a lock on a
// file of the user's own. It is an open-file-description lock, so the system drops it when the
// process ends however it ends, and two lock objects in one process exclude each other just as
// two processes do.

#include <filesystem>
#include <optional>

namespace platform {

class InstanceLock {
  public:
    // $XDG_RUNTIME_DIR/noxwin.lock (the user's private run-time folder), else
    // /tmp/noxwin-<uid>.lock.
    static std::filesystem::path defaultPath();

    // Takes the lock; nullopt when another process or another lock object holds it. Throws
    // platform::FileError when the lock file cannot be opened or is not the user's own.
    static std::optional<InstanceLock> tryAcquire(const std::filesystem::path& file);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
