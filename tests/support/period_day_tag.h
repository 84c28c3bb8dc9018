#pragma once
// A period date field's day as the last report file keeps it (" 40300"); a day never shown is the
// empty text.

#include <optional>
#include <string>

#include "core/period_dates.h"

namespace testing_support {

inline std::string periodDayTag(std::optional<double> day) {
    return day ? core::dayNumberTag(*day) : std::string();
}

}  // namespace testing_support
