#pragma once
// A time limit for a blocking lock request: the request waits in the system's queue of the lock
// and is interrupted when the limit has passed, so that a waiter is served as soon as the lock is
// let go and still never waits without end.
//
// A timer of the calling thread signals it at the limit and every few milliseconds after, so that
// a signal that lands just before the request starts to block is followed by another one.

#include <signal.h>

#include <chrono>
#include <ctime>

namespace platform {

class LockDeadline {
  public:
    // Throws std::system_error when no timer can be made.
    explicit LockDeadline(std::chrono::milliseconds limit);
    ~LockDeadline();
    LockDeadline(const LockDeadline&) = delete;
    LockDeadline& operator=(const LockDeadline&) = delete;

    // Whether the limit has passed: a request interrupted before it was retried.
    bool passed() const { return std::chrono::steady_clock::now() >= end_; }

  private:
    std::chrono::steady_clock::time_point end_;
    timer_t timer_{};
    sigset_t blocked_{};  // the thread's signal mask before, put back after
};

}  // namespace platform
