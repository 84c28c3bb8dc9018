#include "devices/rest_time.h"

#include <cmath>
#include <cstdint>

#include "core/till.h"

namespace devices {
namespace {

// Short enough to end a wait close to its second, long enough not to spin the processor.
constexpr int kStepMs = 10;

}  // namespace

int secondsField(double since, double now) {
    // Counted in hundredths, so that the rounding of day numbers cannot hold a second back.
    const int64_t hundredths = std::llround(std::fabs(now - since) * 8'640'000.0);
    return static_cast<int>(hundredths / 100 % 60);
}

void waitWhileSecondsBelow(core::Till& till, double since, int seconds) {
    while (secondsField(since, till.clock.now()) < seconds) till.clock.sleepMs(kStepMs);
}

}  // namespace devices
