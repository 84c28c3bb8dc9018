#include "platform/process_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace platform {

DesktopLauncher::~DesktopLauncher() {
    reapFinished();
}

bool DesktopLauncher::openDocument(const std::filesystem::path& document) {
    reapFinished();
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors opened without close-on-exec by libraries stay with the till.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    std::string program = opener_;
    std::string argument = document.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    running_.push_back(child);
    return true;
}

void DesktopLauncher::reapFinished() {
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        return done == child || done < 0;
    });
}

}  // namespace platform
