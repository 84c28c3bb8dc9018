#include "platform/process_launcher.h"
#include "platform/running_programs.h"
#include "platform/spawn_arguments.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kWindowStyleVariable = "NOXWIN_WINDOW_STYLE";

// This process's environment as texts, without the variable a companion gets from us.
std::vector<std::string> inheritedEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (text.size() > kWindowStyleVariable.size() &&
            text.substr(0, kWindowStyleVariable.size()) == kWindowStyleVariable &&
            text[kWindowStyleVariable.size()] == '=') {
            continue;
        }
        environment.emplace_back(text);
    }
    return environment;
}

}  // namespace

struct DesktopLauncher::Ending {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    int exitStatus = 0;

    bool isDone() {
        const std::lock_guard lock(mutex);
        return done;
    }
    int status() {
        const std::lock_guard lock(mutex);
        return exitStatus;
    }
    // True when the program ended within the time given.
    bool waitFor(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex);
        return ended.wait_for(lock, time, [this] { return done; });
    }
    void waitForever() {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return done; });
    }
};

namespace {

// Waits for the program on a thread of its own and collects it as soon as it ends: its exit
// status, or -1 when a signal ended it.
void collectWhenEnded(pid_t process, std::shared_ptr<DesktopLauncher::Ending> ending) {
    std::thread([process, ending = std::move(ending)] {
        int status = 0;
        pid_t done = -1;
        do {
            done = ::waitpid(process, &status, 0);
        } while (done < 0 && errno == EINTR);
        const std::lock_guard lock(ending->mutex);
        ending->done = true;
        ending->exitStatus = done == process && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ending->ended.notify_all();
    }).detach();
}

}  // namespace

const char* windowStyleName(WindowStyle style) {
    switch (style) {
        case WindowStyle::MinimisedFocus:
            return "minimized";
        case WindowStyle::MinimisedNoFocus:
            return "minimized-nofocus";
        case WindowStyle::NormalFocus:
            break;
    }
    return "normal";
}

bool DesktopLauncher::openDocument(const std::filesystem::path& document) {
    return spawn({opener_, document.string()}, inheritedEnvironment());
}

bool DesktopLauncher::startCompanion(const std::filesystem::path& program,
                                     const std::string& argument, WindowStyle style) {
    return startProgram(
        program, argument.empty() ? std::vector<std::string>{} : std::vector<std::string>{argument},
        style);
}

bool DesktopLauncher::startProgram(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments, WindowStyle style) {
    std::vector<std::string> command{program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = inheritedEnvironment();
    environment.push_back(std::string(kWindowStyleVariable) + "=" + windowStyleName(style));
    return spawn(std::move(command), environment);
}

bool DesktopLauncher::spawn(std::vector<std::string> arguments,
                            const std::vector<std::string>& environment) {
    if (arguments.empty() || arguments.front().empty()) return false;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors opened without close-on-exec by libraries stay with the till.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    std::vector<std::string> environmentTexts = environment;
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(environmentTexts);
    const std::string& program = arguments.front();
    // Each program leads a process group of its own, so that stopping it also ends what it
    // started in turn.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    // A name without a folder is searched in PATH; a path is taken as it is.
    const int result =
        program.find('/') == std::string::npos
            ? posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data())
            : posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    // Only the last start of a program is asked about; an earlier one that has ended is done with.
    std::erase_if(running_, [&](const Started& started) {
        return started.program == program && started.ending->isDone();
    });
    auto ending = std::make_shared<Ending>();
    collectWhenEnded(child, ending);
    running_.push_back({child, program, std::move(ending)});
    return true;
}

DesktopLauncher::Started* DesktopLauncher::lastStarted(const std::filesystem::path& program) {
    for (auto started = running_.rbegin(); started != running_.rend(); ++started) {
        if (started->program == program.string()) return &*started;
    }
    return nullptr;
}

bool DesktopLauncher::companionRunning(const std::filesystem::path& program) {
    return std::any_of(running_.begin(), running_.end(), [&](const Started& started) {
        return started.program == program.string() && !started.ending->isDone();
    });
}

std::optional<int> DesktopLauncher::companionExitStatus(const std::filesystem::path& program) {
    Started* started = lastStarted(program);
    if (started == nullptr) return -1;
    if (!started->ending->isDone()) return std::nullopt;
    return started->ending->status();
}

bool DesktopLauncher::programRunning(std::string_view name) {
    return platform::programRunning(name);
}

void DesktopLauncher::stopCompanion(const std::filesystem::path& program) {
    Started* started = lastStarted(program);
    if (started == nullptr || started->ending->isDone()) return;
    ::kill(-started->process, SIGTERM);
    // A program that does not end when asked is ended outright after a moment.
    if (started->ending->waitFor(std::chrono::seconds(1))) return;
    ::kill(-started->process, SIGKILL);
    started->ending->waitForever();
}

}  // namespace platform
