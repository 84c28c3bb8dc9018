#pragma once
// The clock of the tests, in day numbers: a fixed "now" and one second.

namespace testing_support {

inline constexpr double kNow = 46'000.5;
inline constexpr double kSecond = 1.0 / 86400;

}  // namespace testing_support
