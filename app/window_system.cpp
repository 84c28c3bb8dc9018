#include "app/window_system.h"

#include <cstdlib>
#include <iostream>

#include "app/headless_window_system.h"
#include "app/qt_window_system.h"

namespace app {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

bool screenAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

// Without a screen Qt would abort the process; the program then runs headless and says so.
std::unique_ptr<WindowSystem> makeWindowSystem(int argc, char** argv, bool headless) {
    if (!headless && screenAvailable()) return std::make_unique<QtWindowSystem>(argc, argv);
    return std::make_unique<HeadlessWindowSystem>(std::cout, std::cerr);
}

}  // namespace app
