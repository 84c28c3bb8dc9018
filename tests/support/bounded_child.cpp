/*
 * Runs work in a forked child and brings its text back through a pipe, with a deadline on the
 * reading. The parent reads until the write end closes, kills the child if the deadline came
 * first, and reaps it either way. The outcome counts as ended only when the pipe closed and the
 * child exited with status 0.
 */
#include "tests/support/bounded_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>

namespace testing_support {
namespace {

// Reads what the child wrote until it closes its end; false when the deadline came first.
bool readUntilClosed(int fd, std::string& said, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out anew each round, so output arriving in pieces or an interrupted poll does not
        // stretch the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        said.append(buffer, static_cast<std::size_t>(got));
    }
}

// A pipe may take fewer bytes than offered, so the rest is offered again from where the last write
// stopped.
void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ChildOutcome runInChild(const std::function<std::string()>& work, std::chrono::seconds limit) {
    int channel[2];
    // Close-on-exec keeps a program started by the work from inheriting the write end, which would
    // hold off end of file after the child is gone.
    if (::pipe2(channel, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(channel[0]);
        std::string said;
        try {
            said = work();
        } catch (const std::exception& error) {
            said = std::string("exception: ") + error.what();
        } catch (...) {
            said = "exception";
        }
        writeAll(channel[1], said);
        ::_exit(0);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const bool closed = readUntilClosed(channel[0], outcome.said, deadline);
    ::close(channel[0]);
    // The kill comes before the wait, which has no limit of its own and would block on a hung
    // child.
    if (!closed) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.ended = closed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

}  // namespace testing_support
