#pragma once
// A print cut short by a kill: the print runs in a child process, which stands for the till, and
// is killed once the test sees it in the middle of its hand-over; the parent's till then stands
// for the till started again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/device_till.h"

namespace testing_support {

inline void killDuringPrint(DeviceTill& d, const std::function<void()>& print,
                            const std::function<bool()>& stopped) {
    using namespace std::chrono_literals;
    d->files.closeAll();  // the child takes the data files over
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        print();
        ::_exit(0);
    }
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!stopped() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the print ended before it was stopped";
}

}  // namespace testing_support
