#include "platform/device_file.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/file.h"

namespace platform {
namespace {

// A device whose reader went away (a FIFO closed at its far end) must fail the write, not end the
// program by its signal: the signal is held back while writing and a pending one taken away.
class HeldBrokenPipe {
  public:
    HeldBrokenPipe() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        hadPending_ = sigismember(&pending, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~HeldBrokenPipe() {
        sigset_t pending;
        sigpending(&pending);
        if (!hadPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{0, 0};
            ::sigtimedwait(&pipe_, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldBrokenPipe(const HeldBrokenPipe&) = delete;
    HeldBrokenPipe& operator=(const HeldBrokenPipe&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool hadPending_ = false;
};

}  // namespace

DeviceWrite writeWithin(int fd, std::string_view bytes, int timeLimitMs,
                        const DeviceProgress& progress, int checkMs) {
    DeviceWrite result{.opened = fd >= 0};
    if (fd < 0) return result;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const HeldBrokenPipe held;
    using Clock = std::chrono::steady_clock;
    const bool checking = checkMs > 0 && checkMs < timeLimitMs;
    Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(checking ? checkMs : timeLimitMs);
    while (result.taken < bytes.size()) {
        const std::string_view rest = bytes.substr(result.taken);
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written > 0) {
            if (checking && result.taken == 0)
                deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
            result.taken += static_cast<std::size_t>(written);
            if (progress) progress(result.taken);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            result.error = errno;
            return result;
        }
        // Rounded up: a poll given the time rounded down would end a fraction before the limit.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wanted{fd, POLLOUT, 0};
        if (left.count() <= 0) {
            result.timedOut = true;
            return result;
        }
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            result.timedOut = true;
            return result;
        }
        // A poll that ends early without the device ready is asked again for the time left.
    }
    result.whole = true;
    return result;
}

DeviceWrite writeToDevice(const std::string& path, std::string_view bytes, int timeLimitMs,
                          const DeviceProgress& progress, int checkMs) {
    const int fd =
        ::open(nativePath(path).c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const int openError = fd < 0 ? errno : 0;
    DeviceWrite result = writeWithin(fd, bytes, timeLimitMs, progress, checkMs);
    if (fd < 0) result.error = openError;
    if (fd >= 0 && ::close(fd) != 0) {
        result.whole = false;
        result.error = errno;
    }
    return result;
}

}  // namespace platform
