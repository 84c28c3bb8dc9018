#include "platform/lock_deadline.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {
namespace {

// Only interrupts: the handler does nothing, and without SA_RESTART the blocked request returns
// EINTR.
void interruptLockRequest(int) {}

int deadlineSignal() {
    static const int number = [] {
        const int chosen = SIGRTMIN + 1;
        struct sigaction action {};
        action.sa_handler = interruptLockRequest;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(chosen, &action, nullptr);
        return chosen;
    }();
    return number;
}

// Repeats after the limit, for a signal that came before the request blocked.
constexpr long kDeadlineRepeatNs = 2'000'000;

}  // namespace

LockDeadline::LockDeadline(std::chrono::milliseconds limit)
    : end_(std::chrono::steady_clock::now() + limit) {
    // A thread that has the signal blocked would wait on without end.
    sigset_t deadline;
    sigemptyset(&deadline);
    sigaddset(&deadline, deadlineSignal());
    ::pthread_sigmask(SIG_UNBLOCK, &deadline, &blocked_);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = deadlineSignal();
    event._sigev_un._tid = ::gettid();
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
        const int error = errno;
        ::pthread_sigmask(SIG_SETMASK, &blocked_, nullptr);
        throw std::system_error(error, std::generic_category(), "timer_create");
    }
    const auto count = limit.count() > 0 ? limit.count() : 1;
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(count / 1000);
    spec.it_value.tv_nsec = static_cast<long>(count % 1000) * 1'000'000;
    spec.it_interval.tv_nsec = kDeadlineRepeatNs;
    if (::timer_settime(timer_, 0, &spec, nullptr) != 0) {
        const int error = errno;
        ::timer_delete(timer_);
        ::pthread_sigmask(SIG_SETMASK, &blocked_, nullptr);
        throw std::system_error(error, std::generic_category(), "timer_settime");
    }
}

LockDeadline::~LockDeadline() {
    ::timer_delete(timer_);
    ::pthread_sigmask(SIG_SETMASK, &blocked_, nullptr);
}

}  // namespace platform
