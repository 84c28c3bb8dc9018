#pragma once
// Holds a process at a point the test chooses: the first time it opens or makes a file in a
// folder. The kernel keeps that open waiting until the gate answers, so the test can stop the
// process there (SIGSTOP) before letting the open go on, and the process stands still exactly at
// that step, however fast or slow the machine. Opens by other processes go through at once.
// Needs fanotify's permission events (the administrator's right); where the kernel or the
// sandbox refuses them, `whyNotWatching` says why, for the test to skip with.
//
//     OpenGate gate(scheduler.requestFolder(), scheduler.processId(), [&] { scheduler.freeze(); });
//     if (!gate.watching()) GTEST_SKIP() << gate.whyNotWatching();
//     ... the work that makes the process open a file there ...
//     EXPECT_TRUE(gate.held());

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

class OpenGate {
  public:
    OpenGate(const std::string& folder, pid_t process, std::function<void()> whileHeld);
    OpenGate(const OpenGate&) = delete;
    OpenGate& operator=(const OpenGate&) = delete;
    // Stops watching; an open still waiting is let go.
    ~OpenGate();

    bool watching() const { return notify_ >= 0; }
    const std::string& whyNotWatching() const { return whyNot_; }
    // Whether the process reached the folder and was held there.
    bool held() const { return held_; }

  private:
    void watch();

    int notify_ = -1;
    int stop_[2] = {-1, -1};
    pid_t process_;
    std::function<void()> whileHeld_;
    std::atomic<bool> held_ = false;
    std::string whyNot_;
    std::thread watcher_;
};

}  // namespace testing_support
