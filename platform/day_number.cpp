#include "platform/day_number.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Days from 1.3.0000 style civil algorithm (proleptic Gregorian).
constexpr int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;  // days since 1.1.1970
}

CivilDate civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{static_cast<int>(y + (m <= 2)), m, d};
}

// Computed at compile time, so that day numbers taken while other files' constants are being
// initialised already count from the right day.
constexpr int64_t kEpoch = daysFromCivil(1899, 12, 30);

// 1.1.100 and 31.12.9999, the range of the classic date type.
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;

// The classic date keeps the time fraction positive also before day 0: -1.25 is 29.12.1899 06:00.
// A damaged date field (not finite, or beyond the years 100 to 9999) is taken as day 0 at
// midnight, so that no conversion below leaves its range.
void split(double dayNumber, int64_t& day, double& fraction) {
    if (!hasCalendarForm(dayNumber)) dayNumber = 0;
    const double whole = std::trunc(dayNumber);
    fraction = std::fabs(dayNumber - whole);
    day = static_cast<int64_t>(whole);
}

}  // namespace

int64_t calendarDay(double dayNumber) {
    int64_t day;
    double fraction;
    split(dayNumber, day, fraction);
    if (std::llround(fraction * 86400.0) >= 86400) ++day;
    return day;
}

bool hasCalendarForm(double dayNumber) {
    return std::isfinite(dayNumber) && dayNumber >= kFirstDay && dayNumber < kLastDay + 1;
}

double dayNumber(int year, int month, int day) {
    // Roll months over first, then days, as DateSerial does; in 64 bits, so that no argument
    // overflows.
    const int64_t months = int64_t{month} - 1;
    int64_t y = year + months / 12;
    int64_t m = months % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    return static_cast<double>(daysFromCivil(y, static_cast<int>(m) + 1, 1) - kEpoch +
                               (int64_t{day} - 1));
}

double timeFraction(int hour, int minute, int second) {
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

CivilDate civilDate(double dayNumber) {
    return civilFromDays(calendarDay(dayNumber) + kEpoch);
}

TimeOfDay timeOfDay(double dayNumber) {
    int64_t day;
    double fraction;
    split(dayNumber, day, fraction);
    int64_t seconds = std::llround(fraction * 86400.0) % 86400;
    return TimeOfDay{static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                     static_cast<int>(seconds % 60)};
}

int32_t wholeDay(double dayNumber) {
    // A damaged date field may hold anything; the conversion must stay defined.
    if (std::isnan(dayNumber)) return 0;
    const double day = std::trunc(dayNumber);
    if (day <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (day >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(day);
}

int weekday(double dayNumber) {
    // The day as civilDate counts it: -1.25 is 29.12.1899, a Friday.
    const int64_t day = calendarDay(dayNumber);
    // Day 0 (30.12.1899) was a Saturday.
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[(month - 1) % 12];
}

}  // namespace platform
