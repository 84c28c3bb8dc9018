#pragma once
// What the benchmarks share: a data set of many products written as the records are composed,
// numbered texts and the time since a start.

#include <chrono>
#include <cstdint>
#include <string>

namespace testing_support {
class TestTill;
}

namespace bench {

using Clock = std::chrono::steady_clock;

// The number in a printf format of one %d.
std::string numbered(const char* format, int32_t i);
double msSince(Clock::time_point start);

// Products P0000000000 and on, named "TUOTE n", in the item index and the item file of the till's
// folder; the files are closed again.
void writeProducts(testing_support::TestTill& t, int32_t count);

}  // namespace bench
