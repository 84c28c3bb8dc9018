#pragma once
// The window system a run of the program uses: the forms of the run (ui::Application) on the
// window system's clock and message boxes, and its event loop. main() asks makeWindowSystem for
// one and knows nothing more about it.

#include <memory>

#include "platform/clock.h"
#include "platform/page_printer.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace app {

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    virtual platform::Clock& clock() = 0;
    virtual ui::MessageBoxes& boxes() = 0;
    virtual ui::Application& windows() = 0;
    // The desktop's text-page printing; null where there is none (no screen).
    virtual platform::PagePrinter* pagePrinter() { return nullptr; }
    // Runs the event loop after the start until the program ends; returns the exit code.
    virtual int runEventLoop() = 0;
};

// The Qt window system, or the headless one when `headless` (the option --headless) is asked for
// or there is no screen to open windows on.
std::unique_ptr<WindowSystem> makeWindowSystem(int argc, char** argv, bool headless);

}  // namespace app
