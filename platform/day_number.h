#pragma once
// Dates as day numbers: a double counting days from 30.12.1899 (day 0), the time of day as the
// fraction. Negative day numbers lie before 1899 and keep a positive time fraction, as the
// classic date type does. A day number that is not finite or lies outside the years 100 to 9999
// (a damaged date field) counts as day 0 at midnight, 30.12.1899 00:00:00, a Saturday.

#include <cstdint>

namespace platform {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    auto operator<=>(const CivilDate&) const = default;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Day number of a calendar date; months and days outside their range roll over, as the classic
// DateSerial does (month 13 is January of the next year, day 0 the last day of the month before).
double dayNumber(int year, int month, int day);
double timeFraction(int hour, int minute, int second);

// Finite and within 1.1.100 to 31.12.9999.
bool hasCalendarForm(double dayNumber);
CivilDate civilDate(double dayNumber);
// The day whose date civilDate gives: the whole day, or the next one where rounding the time to
// the second carries into it; day 0 for a value without calendar form.
int64_t calendarDay(double dayNumber);
// Rounded to the nearest second.
TimeOfDay timeOfDay(double dayNumber);
// Whole day part (the date without its time), clamped to the 32-bit range; NaN gives 0.
int32_t wholeDay(double dayNumber);
int weekday(double dayNumber);  // 1 Sunday .. 7 Saturday
bool isLeapYear(int year);
int daysInMonth(int year, int month);

}  // namespace platform
