#pragma once
// The fixtures' clock: a fake clock that fails the running test when it is asked to pause while
// one of its tills holds the writer lock. Every other till on the folder would wait out that
// pause; only the disk may keep the lock held. A wait for a lock (waitMs) is the other tills'
// waiting, not a pause of the holder.
//
// A test acts while a till waits (another till letting go, say) through onWait, which runs at the
// start of each piece of a lock wait, before the lock is looked at.

#include <functional>
#include <vector>

#include "core/till.h"
#include "platform/clock.h"

namespace testing_support {

class LockWatchingClock : public platform::FakeClock {
  public:
    void watch(const core::Till& till);
    void unwatch(const core::Till& till);
    void sleepMs(int milliseconds) override;
    bool waitMs(int milliseconds, const std::function<bool(int milliseconds)>& wait) override;

    std::function<void()> onWait;

  private:
    std::vector<const core::Till*> tills_;
};

}  // namespace testing_support
