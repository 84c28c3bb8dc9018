/*
 * Checks each pause against the tills being watched and adds a test failure when one of them has
 * its writer lock file open, then lets the fake clock go on as usual. A till is known by its
 * address, so it must be unwatched before it is destroyed.
 */
#include "tests/support/lock_watching_clock.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/record_files.h"

namespace testing_support {
namespace {
// Per thread: two tills of one test may run on threads of their own over one clock.
thread_local bool waitingForLock = false;
}  // namespace

void LockWatchingClock::watch(const core::Till& till) {
    tills_.push_back(&till);
}

void LockWatchingClock::unwatch(const core::Till& till) {
    std::erase(tills_, &till);
}

void LockWatchingClock::sleepMs(int milliseconds) {
    const bool lockHeld = std::any_of(tills_.begin(), tills_.end(), [](const core::Till* till) {
        return till->files.isOpen(core::kWriterLockSlot);
    });
    // A sleepMs() reached from within waitMs() on the same thread is let through, as is a pause of
    // zero.
    if (lockHeld && milliseconds > 0 && !waitingForLock) {
        ADD_FAILURE() << "a pause of " << milliseconds << " ms while a till holds the writer lock";
    }
    FakeClock::sleepMs(milliseconds);
}

bool LockWatchingClock::waitMs(int milliseconds,
                               const std::function<bool(int milliseconds)>& wait) {
    if (onWait) onWait();
    waitingForLock = true;
    const bool came = FakeClock::waitMs(milliseconds, wait);
    waitingForLock = false;
    return came;
}

}  // namespace testing_support
