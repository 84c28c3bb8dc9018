#pragma once
// A user watching a long pass: a timer on a window of its own runs whenever the pass lets the
// window system run, so a test can note the progress bar or cancel the pass at a chosen percent.

#include <functional>

#include "tests/support/till_fixture.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace testing_support {

class Watcher : public ui::Form {
  public:
    explicit Watcher(ui::Application& app) : Form(app, "watcher") {}
    ui::Timer tick{*this, "tick"};

  protected:
    void design() override { tick.setInterval(1); }
};

// Runs `look` each time the pass lets the window system run.
inline void watchProgress(TestTill& t, std::function<void()> look) {
    t.app.form<Watcher>().tick.onTimer = [&t, look] {
        look();
        t.clock->advanceMs(1);
    };
    t.clock->advanceMs(1);
}

}  // namespace testing_support
