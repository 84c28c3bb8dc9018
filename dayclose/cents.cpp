/*
 * Scales and rounds currency as raw integers, widening products to 128 bits so that they cannot
 * overflow before the division.
 */
#include "dayclose/cents.h"

namespace dayclose {

namespace {

constexpr int64_t kCent = platform::Currency::kScale / 100;

platform::Currency fromRaw(__int128 raw) {
    return platform::Currency::fromRaw(static_cast<int64_t>(raw));
}

}  // namespace

platform::Currency scaledHalfEven(platform::Currency value, int64_t numerator,
                                  int64_t denominator) {
    return fromRaw(
        platform::divideHalfEven(static_cast<__int128>(value.raw()) * numerator, denominator));
}

platform::Currency roundToCents(platform::Currency value) {
    // Raw 10,050 is 100.5 cents and gives 1.00; raw 10,150 gives 1.02.
    return fromRaw(platform::divideHalfEven(value.raw(), kCent) * kCent);
}

// For 20.00 at 24 percent: 200,000 x 100 / 12,400 = 1,612.9, so 1,613 cents, 16.13.
platform::Currency netToCents(platform::Currency gross, int16_t percent) {
    const int64_t rate = percent <= -100 ? 0 : percent;
    // gross x 100 / (100 + rate), in cents: one rounding, as of the quotient itself.
    return fromRaw(
        platform::divideHalfEven(static_cast<__int128>(gross.raw()) * 100, (100 + rate) * kCent) *
        kCent);
}

}  // namespace dayclose
