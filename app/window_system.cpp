#include "app/window_system.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/headless_window_system.h"
#include "app/qt_window_system.h"
#include "platform/utf8_literal.h"

using namespace platform::literals;

namespace app {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::string valueOf(const char* name) {
    return isSet(name) ? std::getenv(name) : "";
}

// The screen Qt would open, as the user set it.
std::string screenName() {
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (isSet(name)) return valueOf(name);
    }
    return {};
}

// Platforms that draw into memory need no server and always open.
bool needsNoServer() {
    const std::string platform = valueOf("QT_QPA_PLATFORM");
    return platform == "offscreen" || platform == "minimal";
}

// Whether Qt can open its screen. A display that cannot be reached (a DISPLAY left over from an
// earlier login) makes Qt abort the whole process, so a child process tries it first, quietly
// and without leaving a core file.
bool screenOpens(int argc, char** argv) {
    const pid_t child = ::fork();
    if (child < 0) return true;  // Qt will say itself what is wrong
    if (child == 0) {
        const rlimit noCoreFile{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCoreFile);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDOUT_FILENO);
            ::dup2(nowhere, STDERR_FILENO);
        }
        int count = argc;
        const QGuiApplication probe(count, argv);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return true;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool screenAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

// Without a screen Qt would abort the process; the program then runs headless and says so.
std::unique_ptr<WindowSystem> makeWindowSystem(int argc, char** argv, bool headless) {
    if (!headless && screenAvailable()) {
        if (needsNoServer() || screenOpens(argc, argv))
            return std::make_unique<QtWindowSystem>(argc, argv);
        std::cerr << "NoxWin: näyttöön "_utf8 << screenName()
                  << " ei saada yhteyttä; ohjelma käy ilman näyttöä.\n"_utf8;
    }
    return std::make_unique<HeadlessWindowSystem>(std::cout, std::cerr);
}

}  // namespace app
