#pragma once
// How long a benchmark's work keeps the other tills waiting to write: another till, in a process
// of its own, asks for the writer lock over and over while the work runs on the same folder, and
// a till that works on the system clock, so that the brackets of a batch end by the time they run
// as at the till.

#include <sys/types.h>

#include <string>

#include "core/till.h"
#include "platform/clock.h"

namespace testing_support {
class TestTill;
}

namespace bench {

class LockWatcher {
  public:
    struct Waits {
        int brackets = 0;  // the watcher's own, each an empty bracket
        double longestMs = 0;
    };

    // Starts the watching till on the data set in `folder`; the caller's files must be closed,
    // or the watcher would share their locks.
    explicit LockWatcher(const std::string& folder);
    ~LockWatcher();
    LockWatcher(const LockWatcher&) = delete;
    LockWatcher& operator=(const LockWatcher&) = delete;

    // Ends the watching till and returns what it waited.
    Waits stop();

  private:
    std::string folder_;
    pid_t child_ = -1;
};

// The till of a test fixture's folder, registry, message boxes, windows, launcher and services,
// with the fixture's till id, on the system clock. The fixture's own till must keep its files
// closed.
class SystemClockTill {
  public:
    explicit SystemClockTill(testing_support::TestTill& t);
    core::Till& operator*() { return till_; }
    core::Till* operator->() { return &till_; }

  private:
    platform::SystemClock clock_;
    core::Till till_;
};

}  // namespace bench
