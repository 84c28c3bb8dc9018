#include "platform/client_program.h"
#include "platform/spawn_arguments.h"
#include "platform/spawn_objects.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The clients answer in plain English whatever the desktop's language.
std::vector<std::string> clientEnvironment() {
    std::vector<std::string> environment{"LC_ALL=C"};
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::string_view(*entry).starts_with("LC_ALL=")) continue;
        environment.emplace_back(*entry);
    }
    return environment;
}

// Rounded up: a poll given the time rounded down would end a fraction before the deadline.
int millisecondsUntil(SteadyClock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads the output until its end or the deadline; false at the deadline.
bool readUntilEnd(int fd, SteadyClock::time_point deadline, std::string& output) {
    for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // The kernel may wake the poll a little early; only the deadline itself ends the wait.
        if (ready == 0 && SteadyClock::now() < deadline) continue;
        if (ready <= 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        output.append(buffer, static_cast<std::size_t>(got));
    }
}

// The exit status, collected by the deadline; nullopt when the program was still running.
std::optional<int> waitUntil(pid_t child, SteadyClock::time_point deadline) {
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (done < 0 && errno != EINTR) return -1;
        if (SteadyClock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

std::optional<std::string> runClientProgram(std::vector<std::string> arguments,
                                            std::chrono::milliseconds timeLimit) {
    return runClient(std::move(arguments), timeLimit).output;
}

ClientResult runClient(std::vector<std::string> arguments, std::chrono::milliseconds timeLimit) {
    if (arguments.empty()) return {};
    const SteadyClock::time_point deadline = SteadyClock::now() + timeLimit;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    Descriptor readEnd(pipeEnds[0]);
    Descriptor writeEnd(pipeEnds[1]);
    SpawnActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A group of its own, so that ending it at the limit also ends what it started.
    SpawnAttributes attributes;
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(attributes.get(), 0);
    std::vector<std::string> environment = clientEnvironment();
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(environment);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], actions.get(), attributes.get(), argv.data(),
                       envp.data()) != 0) {
        return {};
    }
    writeEnd.reset();

    std::string output;
    std::optional<int> status;
    if (readUntilEnd(readEnd.get(), deadline, output)) status = waitUntil(child, deadline);
    if (!status) {
        ::kill(-child, SIGKILL);
        int ended = 0;
        while (::waitpid(child, &ended, 0) < 0 && errno == EINTR) {
        }
        return {.output = std::nullopt, .timedOut = true};
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return {};
    return {.output = std::move(output)};
}

}  // namespace platform
