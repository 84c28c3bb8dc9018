#include "platform/print_queues.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "platform/file.h"
#include "platform/text.h"

extern char** environ;

namespace platform {
namespace {

// Runs a client program (searched in PATH) and returns what it wrote on its standard output;
// nullopt when it could not be started or did not end with status 0. Its error output is
// dropped: the callers treat a failure as "no printer".
std::optional<std::string> run(std::vector<std::string> arguments) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The clients answer in plain English whatever the desktop's language.
    std::vector<std::string> environment{"LC_ALL=C"};
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::string_view(*entry).starts_with("LC_ALL=")) continue;
        environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int started =
        ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    if (started == 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 ||
               (got < 0 && errno == EINTR)) {
            if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(pipeEnds[0]);
    if (started != 0) return std::nullopt;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

}  // namespace

std::vector<std::string> CupsPrintQueues::installed() {
    std::vector<std::string> queues;
    const auto output = run({"lpstat", "-e"});
    if (!output) return queues;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) {
        line = trim(toWindows1252(line));
        if (!line.empty()) queues.push_back(line);
    }
    return queues;
}

std::string CupsPrintQueues::defaultQueue() {
    // "system default destination: NAME", or "no system default destination".
    const auto output = run({"lpstat", "-d"});
    if (!output) return {};
    const std::size_t colon = output->find(':');
    if (colon == std::string::npos) return {};
    return trim(toWindows1252(output->substr(colon + 1)));
}

bool CupsPrintQueues::submitRaw(const std::string& queue, const std::string& file,
                                const std::string& title) {
    return run({"lp", "-d", toUtf8(queue), "-o", "raw", "-t", toUtf8(title), "--",
                nativePath(file)})
        .has_value();
}

}  // namespace platform
