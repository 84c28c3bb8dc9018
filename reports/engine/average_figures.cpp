/*
 * Answers 0 for a zero count or base before any division, and hands the undivided sum to the
 * platform's scaling for rounding.
 */
#include "reports/engine/average_figures.h"

namespace reports::engine {

using platform::Currency;

Currency averageHeld(Currency sum, int64_t count) {
    return count == 0 ? Currency{} : platform::scaled(sum, 1, count);
}

Currency averageShown(Currency sum, int64_t count, int decimals) {
    return count == 0 ? Currency{} : platform::scaledShown(sum, 1, count, decimals);
}

// 10 over 3 is held as 3.3333 and comes back as 9.9999.
Currency countTimesAverage(Currency sum, int64_t count) {
    return platform::times(Currency::fromUnits(count), averageHeld(sum, count));
}

Currency marginPercentShown(Currency margin, Currency base) {
    return base == Currency{} ? Currency{} : platform::percentOfShown(margin, base, 1);
}

}  // namespace reports::engine
