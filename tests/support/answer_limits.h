#pragma once
// How long the tests let things take that are meant to go through, and how far past a time limit
// a wait that is meant to end at that limit may run: both far beyond what a machine several times
// slower than a quiet one, and busy with other work, needs. No test then fails on the machine's
// speed. A test of a limit itself uses a program, device or server that never answers, with a
// short limit, and bounds the wait by that limit plus kLimitSlack.

#include <chrono>

namespace testing_support {

// The companions' limit (Till::companionWaitSeconds) of a test whose programs answer.
inline constexpr double kAnsweringSeconds = 300;
// What ending a program at its limit, reaping it and telling the user may add to the limit.
inline constexpr std::chrono::seconds kLimitSlack{15};

}  // namespace testing_support
