#pragma once
// The progress window cdsal: a small window with the progress bar bar that the long runs at login
// (the card blacklist and the register imports) show while they work, not modally, centred on the
// screen whenever it is loaded. Each run sets its own caption and range, steps the bar and hides
// the window at its end; the login also hides it after the card blacklist.

#include <string>

#include "ui/controls.h"

namespace core {

class ProgressWindow : public ui::Form {
  public:
    explicit ProgressWindow(ui::Application& app);

    ui::ProgressBar bar{*this, "bar"};

    // Shows the window, not modally, with the caption and the bar's range 0 to `steps`, at 0.
    void start(const std::string& caption, int steps);
    // Moves the bar to `value`; the window is drawn again when the bar has moved a hundredth of
    // its range, as the run that steps it keeps the program busy until it ends.
    void step(int value);

  protected:
    void design() override;

  private:
    int drawnAt_ = 0;
};

}  // namespace core
