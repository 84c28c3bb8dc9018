/*
 * Turns day numbers into four-character week codes and tests order ids against them as plain text,
 * so a range follows string order and not dates.
 */
#include "reports/week_code.h"

#include <cstdio>

#include "platform/day_number.h"
#include "platform/text.h"

namespace reports {

namespace {

// Monday 1 .. Sunday 7.
int mondayFirstWeekday(double dayNumber) {
    return (platform::weekday(dayNumber) + 5) % 7 + 1;
}

int isoWeeksInYear(int year) {
    const int january1 = mondayFirstWeekday(platform::dayNumber(year, 1, 1));
    // A 53rd week needs a 53rd Thursday: the year starts on one, or is a leap year starting on
    // Wednesday.
    const bool longYear = january1 == 4 || (january1 == 3 && platform::isLeapYear(year));
    return longYear ? 53 : 52;
}

int isoWeekNumber(double dayNumber) {
    const platform::CivilDate date = platform::civilDate(dayNumber);
    const int ordinal = platform::wholeDay(dayNumber) -
                        platform::wholeDay(platform::dayNumber(date.year, 1, 1)) + 1;
    // Friday 1 January gives (1 - 5 + 10) / 7 = 0, the previous year's last week; Monday 31
    // December gives 53, which becomes 1 in a year of 52 weeks.
    const int week = (ordinal - mondayFirstWeekday(dayNumber) + 10) / 7;
    if (week < 1) return isoWeeksInYear(date.year - 1);
    if (week > isoWeeksInYear(date.year)) return 1;
    return week;
}

}  // namespace

std::string weekCode(double dayNumber) {
    const int year = platform::civilDate(dayNumber).year;
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", year % 100, isoWeekNumber(dayNumber));
    return text;
}

WeekRange weekRangeOfPeriod(double firstDay, double lastDay) {
    std::string from = weekCode(firstDay);
    // As text "9950" sorts after "0003", so a period running from 1999 into 2000 would otherwise
    // match nothing.
    if (from.starts_with('9')) from = "0000";
    return WeekRange{std::move(from), weekCode(lastDay)};
}

bool orderIdInWeeks(std::string_view orderId, const WeekRange& weeks) {
    const std::string id = platform::trim(orderId);
    return weeks.from <= id && id <= weeks.to;
}

}  // namespace reports
