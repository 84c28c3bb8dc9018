#pragma once
// The program without a screen: the windows exist only as the toolkit's model. There is no user
// to log in, so the login window is closed as soon as it is shown, which ends the program after
// everything the start does before the login; the terminal is told why. Message boxes are
// written to the error output and answered with their default button.

#include <ostream>
#include <string>

#include "app/window_system.h"
#include "ui/headless.h"

namespace app {

// Message boxes on a terminal: each prompt is written out (in UTF-8) before it is answered.
class ConsoleMessageBoxes : public ui::HeadlessMessageBoxes {
  public:
    explicit ConsoleMessageBoxes(std::ostream& out) : out_(out) {}

  protected:
    int showNow(const std::string& prompt, int32_t style, const std::string& title) override;

  private:
    std::ostream& out_;
};

class HeadlessWindowSystem : public WindowSystem {
  public:
    // The notice goes to `out`, the message boxes to `errors`.
    HeadlessWindowSystem(std::ostream& out, std::ostream& errors);

    platform::Clock& clock() override { return clock_; }
    ui::MessageBoxes& boxes() override { return boxes_; }
    ui::Application& windows() override { return windows_; }
    int runEventLoop() override;

  private:
    std::ostream& out_;
    platform::SystemClock clock_;
    ConsoleMessageBoxes boxes_;
    ui::HeadlessBackend backend_;
    ui::Application windows_{clock_, boxes_, backend_};
};

// The line that tells a terminal user why the program ended at the login window
// (Windows-1252, as every text of the program).
std::string noScreenNotice();

}  // namespace app
