#pragma once
// A print cut short by a kill: the work runs in a child process, which stands for the till or a
// companion, and is killed once the test sees it where it wants it (in the middle of its
// hand-over); the parent then stands for the program started again. A till's data files are the
// child's: the caller closes them first (DeviceTill's killDuringPrint does).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

inline void killWhen(const std::function<void()>& work, const std::function<bool()>& stopped) {
    using namespace std::chrono_literals;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        work();
        ::_exit(0);
    }
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!stopped() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the work ended before it was stopped";
}

}  // namespace testing_support
