#include "platform/client_program.h"
#include "platform/spawn_arguments.h"
#include "platform/spawn_objects.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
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

// The program's file as the search of PATH finds it, looked up before the fork: the child may
// only make system calls until it runs the program. Empty when there is none.
std::string programFile(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::string file =
            (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
        if (::access(file.c_str(), X_OK) == 0) return file;
        if (colon == std::string_view::npos) return {};
        folders.remove_prefix(colon + 1);
    }
}

// The child's side of the start, between the fork and the program: only system calls. The
// client dies with the till: a till that is killed while it prints leaves no client behind that
// hands its document to the print system later, unknown to the till started again (which asks
// about the hand-over it recorded). A till that died before the signal was set is seen as a
// changed parent.
[[noreturn]] void becomeClient(pid_t till, int output, const char* file, char* const* argv,
                               char* const* envp) {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != till) ::_exit(127);
    // A group of its own, so that ending it also ends what it started.
    ::setpgid(0, 0);
    ::dup2(output, STDOUT_FILENO);
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(nothing, STDERR_FILENO);
    // No file of the till, and none of its locks, reaches the client.
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    ::execve(file, argv, envp);
    ::_exit(127);
}

// Starts the program with its output into `output` and no input; the child's process id, or -1.
pid_t spawnClient(const std::vector<std::string>& arguments, int output) {
    const std::string file = programFile(arguments.front());
    if (file.empty()) return -1;
    std::vector<std::string> environment = clientEnvironment();
    std::vector<std::string> copied = arguments;
    const std::vector<char*> argv = pointersTo(copied);
    const std::vector<char*> envp = pointersTo(environment);
    const pid_t till = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) becomeClient(till, output, file.c_str(), argv.data(), envp.data());
    // The group is set on both sides, so that it stands before either goes on.
    if (child > 0) ::setpgid(child, child);
    return child < 0 ? -1 : child;
}

// Whatever the pipe holds now.
void drainWithoutWaiting(int fd, std::string& output) {
    for (;;) {
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        output.append(buffer, static_cast<std::size_t>(got));
    }
}

void endGroup(pid_t child) {
    ::kill(-child, SIGKILL);
    int ended = 0;
    while (::waitpid(child, &ended, 0) < 0 && errno == EINTR) {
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
    const pid_t child = spawnClient(arguments, writeEnd.get());
    if (child < 0) return {};
    writeEnd.reset();

    std::string output;
    std::optional<int> status;
    if (readUntilEnd(readEnd.get(), deadline, output)) status = waitUntil(child, deadline);
    if (!status) {
        endGroup(child);
        return {.output = std::nullopt, .timedOut = true};
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return {};
    return {.output = std::move(output)};
}

BackgroundClient::BackgroundClient(std::vector<std::string> arguments,
                                   std::chrono::milliseconds timeLimit)
    : deadline_(SteadyClock::now() + timeLimit) {
    int pipeEnds[2];
    if (arguments.empty() || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    Descriptor writeEnd(pipeEnds[1]);
    Descriptor readEnd(pipeEnds[0]);
    const pid_t child = spawnClient(arguments, writeEnd.get());
    if (child < 0) return;
    child_ = child;
    try {
        collector_ = std::thread([this] { collect(); });
    } catch (const std::system_error&) {
        // Without its collector the program is not left to run: it ends here, collected.
        endGroup(child);
        return;
    }
    readEnd_ = readEnd.release();
    state_ = State::Running;
}

BackgroundClient::~BackgroundClient() {
    if (collector_.joinable()) {
        endIfRunning();
        collector_.join();
    }
    if (readEnd_ >= 0) ::close(readEnd_);
}

void BackgroundClient::collect() {
    // Waited for without collecting it, so that its group can still be ended by its id meanwhile.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    const std::lock_guard lock(mutex_);
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(child_, &status, 0);
    } while (done < 0 && errno == EINTR);
    collected_ = true;
    endedWell_ = done == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BackgroundClient::endIfRunning() {
    const std::lock_guard lock(mutex_);
    if (!collected_) ::kill(-child_, SIGKILL);
}

BackgroundClient::State BackgroundClient::poll() {
    if (state_ != State::Running) return state_;
    drainWithoutWaiting(readEnd_, output_);
    bool collected = false;
    bool endedWell = false;
    {
        const std::lock_guard lock(mutex_);
        collected = collected_;
        endedWell = endedWell_;
    }
    if (collected) {
        // What it wrote last may still wait in the pipe.
        drainWithoutWaiting(readEnd_, output_);
        state_ = endedWell ? State::Answered : State::Failed;
    } else if (SteadyClock::now() >= deadline_) {
        endIfRunning();
        state_ = State::Failed;
    }
    return state_;
}

}  // namespace platform
