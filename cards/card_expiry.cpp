#include "cards/card_expiry.h"

#include <cstdio>

#include "platform/day_number.h"
#include "platform/text.h"

namespace cards {

bool isCardExpired(const std::string& expiry, double today) {
    const platform::CivilDate date = platform::civilDate(today);
    char now[8];
    std::snprintf(now, sizeof now, "%02d%02d", date.year % 100, date.month);
    char limit[4];
    std::snprintf(limit, sizeof limit, "%02d", (date.year + 20) % 100);
    const std::string thisYear(now, 2);
    const std::string lim(limit);
    const std::string year = platform::left(expiry, 2);
    // Text comparisons throughout, as the expiry may hold anything the cashier typed.
    if (lim > thisYear) {
        if (year > lim) return true;
        if (year == lim) return false;
        return expiry < std::string(now);
    }
    // The window wraps past the hundred: the years up to the limit lie ahead.
    if (year <= lim) return false;
    return expiry < std::string(now);
}

}  // namespace cards
