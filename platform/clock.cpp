/*
 * Turns one reading of the system clock into a local day number, and keeps a separate steady count
 * for measuring waits, so that setting the wall clock or a change to summer time moves now() but
 * not tickMs().
 */
#include "platform/clock.h"

#include <ctime>
#include <thread>

#include "platform/day_number.h"

namespace platform {

double SystemClock::now() const {
    // The seconds and the milliseconds come from this one reading; two readings could straddle a
    // second and be off by almost a whole one.
    const auto point = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count() %
        1000;
    return dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           timeFraction(local.tm_hour, local.tm_min, local.tm_sec) +
           static_cast<double>(ms) / 86'400'000.0;
}

int64_t SystemClock::tickMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SystemClock::sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
