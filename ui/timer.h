#pragma once
// The timer: while it is Enabled, has an Interval above 0 and its form is loaded, its Timer event
// fires every Interval milliseconds of the application's clock. Enabling it, or setting its
// Interval, starts the count from the moment it is set; a tick does not stop it. A timer that is
// enabled in design() starts counting when its form loads.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ui/control.h"

namespace ui {

class Timer : public Control {
  public:
    Timer(Form& form, std::string name, int index = -1);

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    // The clock tick at which it fires next; nullopt while it does not run.
    std::optional<int64_t> dueAtMs() const;

    std::function<void()> onTimer;

  protected:
    void resetOwn() override;
    void enabledChanged() override;

  private:
    friend class Application;
    void restart();
    void fire();

    int interval_ = 0;
    int64_t startedAt_ = 0;
};

}  // namespace ui
