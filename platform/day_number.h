#pragma once
// Dates as day numbers: a double counting days from 30.12.1899 (day 0), the time of day as the
// fraction. Negative day numbers lie before 1899 and keep a positive time fraction, as the
// classic date type does.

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

CivilDate civilDate(double dayNumber);
// Rounded to the nearest second.
TimeOfDay timeOfDay(double dayNumber);
// Whole day part (the date without its time).
int32_t wholeDay(double dayNumber);
int weekday(double dayNumber);  // 1 Sunday .. 7 Saturday
bool isLeapYear(int year);
int daysInMonth(int year, int month);

}  // namespace platform
