#pragma once
// Averages of the sales statistics, each shown figure rounded once from its exact quotient: an
// average held at four decimals and then shown with two would round twice (22.714969 would show
// 22.72 by way of 22.7150). A count of 0 gives 0.

#include <cstdint>

#include "platform/currency.h"

namespace reports::engine {

// sum / count held as an amount, to four decimals.
platform::Currency averageHeld(platform::Currency sum, int64_t count);
// sum / count as shown with `decimals` decimals.
platform::Currency averageShown(platform::Currency sum, int64_t count, int decimals);
// count x averageHeld(sum, count): the sum as the held average gives it back, so that a count
// of 0 shows 0 whatever the sum.
platform::Currency countTimesAverage(platform::Currency sum, int64_t count);
// margin / base x 100 with one decimal; 0 without a base.
platform::Currency marginPercentShown(platform::Currency margin, platform::Currency base);

}  // namespace reports::engine
