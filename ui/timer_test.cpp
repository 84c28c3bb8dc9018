// Timers run from the application's clock: the headless driver moves a fake clock and each timer
// fires as it falls due.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

class TimerWindow : public Form {
  public:
    TimerWindow(Application& app, std::vector<std::string>& log) : Form(app, "timers"), log_(log) {
        fast.onTimer = [this] { note("fast"); };
        slow.onTimer = [this] { note("slow"); };
        // Fires a single time: disabling itself in the handler leaves it without a due time.
        once.onTimer = [this] {
            note("once");
            once.setEnabled(false);
        };
        field.onChange = [this] {
            // As the login window does with its code field: every change restarts the count.
            slow.setEnabled(false);
            slow.setEnabled(true);
        };
    }
    Timer fast{*this, "fast"};
    Timer slow{*this, "slow"};
    Timer once{*this, "once"};
    TextBox field{*this, "field"};

  protected:
    void design() override {
        fast.setInterval(1000);  // enabled by default: runs from the load
        slow.setInterval(5000);
        slow.setEnabled(false);
        once.setInterval(1500);
    }

  private:
    // Name and tick go into one entry, so comparing the log checks both order and time.
    void note(const std::string& name) {
        log_.push_back(name + "@" + std::to_string(app().clock().tickMs()));
    }
    std::vector<std::string>& log_;
};

class TimerTest : public ::testing::Test {
  protected:
    TimerTest() : window(ui.app.form<TimerWindow>(log)) {}
    // ui and log must stay declared before window, whose initialiser uses both.
    HeadlessUi ui;
    std::vector<std::string> log;
    TimerWindow& window;
};

TEST_F(TimerTest, TimersFireAtTheirIntervalsInOrderOfTime) {
    ui.advanceMs(3200);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@1000", "once@1500", "fast@2000", "fast@3000"}));
}

TEST_F(TimerTest, EnablingOrSettingTheIntervalStartsTheCountAfresh) {
    window.fast.setEnabled(false);
    ui.advanceMs(700);
    window.slow.setEnabled(true);
    ui.advanceMs(4000);
    window.slow.setInterval(5000);  // the same interval, set again: counts from now
    // The clock stands at 4700. The count begun at 700 would have ended at 5700; the new one ends
    // at 9700, so this stops one millisecond short.
    ui.advanceMs(4999);
    EXPECT_EQ(log, (std::vector<std::string>{"once@1500"}));
    ui.advanceMs(1);
    EXPECT_EQ(log.back(), "slow@9700");
}

TEST_F(TimerTest, ATimerRestartedByEveryChangeFiresOnlyAfterAQuietInterval) {
    window.fast.setEnabled(false);
    window.show();
    window.field.setFocus();
    // The keys fall at 0, 4000, 8000 and 12000, each before the 5000 ms are up. After the loop the
    // clock stands at 16000 and slow is due at 17000.
    for (int i = 0; i < 4; ++i) {
        ui.typeText("1");
        ui.advanceMs(4000);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"once@1500"}));
    ui.advanceMs(1000);
    // The tick at 17000 began another count and no key restarts it, so the next comes at 22000.
    ui.advanceMs(5000);
    EXPECT_EQ(log, (std::vector<std::string>{"once@1500", "slow@17000", "slow@22000"}));
}

TEST_F(TimerTest, TimersOfAnUnloadedFormStopAndStartAgainWithItsNextLoad) {
    ui.advanceMs(1000);
    ASSERT_TRUE(window.unload());
    // dueAtMs gives nothing while the form is not loaded, so the next 10000 ms add no entry.
    EXPECT_FALSE(ui.app.nextTimerDueMs().has_value());
    ui.advanceMs(10000);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@1000"}));
    ui.app.form<TimerWindow>(log);  // loads again at 11000
    ui.advanceMs(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@1000", "fast@12000"}));
}

TEST_F(TimerTest, AClockThatJumpedFiresATimerOnceNotOncePerInterval) {
    // Moves the clock itself, so nothing fires until fireDueTimers finds both timers overdue. fire
    // counts on from the present tick, 10000, not from the missed due time, so fast logs one tick
    // instead of ten.
    ui.clock.advanceMs(10000);
    ui.app.fireDueTimers();
    EXPECT_EQ(log, (std::vector<std::string>{"fast@10000", "once@10000"}));
}

}  // namespace
}  // namespace ui
