#include "app/window_system.h"

#include <iostream>

#include "app/headless_window_system.h"

namespace app {

// The screen back-end comes in here, chosen unless `headless` is asked for.
std::unique_ptr<WindowSystem> makeWindowSystem(int /*argc*/, char** /*argv*/, bool /*headless*/) {
    return std::make_unique<HeadlessWindowSystem>(std::cout, std::cerr);
}

}  // namespace app
