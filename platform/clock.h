#pragma once
// Wall clock and sleeping behind one interface, so that tests can drive time by hand.
// Times are day numbers: days since 30.12.1899 with the time of day as the fraction (local time).

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // The current local date and time as a day number.
    virtual double now() const = 0;
    // Milliseconds since an arbitrary start, never going backwards (for timers and waits).
    virtual int64_t tickMs() const = 0;
    virtual void sleepMs(int milliseconds) = 0;
    // A sleep of at most `milliseconds` that the awaited event ends early: `wait` blocks for at
    // most the time it is given and says whether the event came. Returns what `wait` returned.
    virtual bool waitMs(int milliseconds, const std::function<bool(int milliseconds)>& wait) {
        return wait(milliseconds);
    }
};

class SystemClock : public Clock {
  public:
    double now() const override;
    int64_t tickMs() const override;
    void sleepMs(int milliseconds) override;
};

// A clock that moves only when told to; sleeping advances it by the time slept.
class FakeClock : public Clock {
  public:
    explicit FakeClock(double start = 45000.5) : day_(start) {}
    double now() const override { return day_; }
    int64_t tickMs() const override { return tick_; }
    void sleepMs(int milliseconds) override { advanceMs(milliseconds); }
    // The event is looked for once without blocking; when it has not come the clock sleeps the
    // whole time, so that a test sees the wait's full length without spending it.
    bool waitMs(int milliseconds, const std::function<bool(int milliseconds)>& wait) override {
        if (wait(0)) return true;
        sleepMs(milliseconds);
        return false;
    }
    void advanceMs(int64_t milliseconds) {
        tick_ += milliseconds;
        day_ += static_cast<double>(milliseconds) / 86'400'000.0;
    }
    void set(double day) { day_ = day; }

  private:
    double day_;
    int64_t tick_ = 0;
};

}  // namespace platform
