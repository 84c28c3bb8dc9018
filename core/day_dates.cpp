#include "core/day_dates.h"

#include <cmath>

#include "core/date_format.h"
#include "platform/day_number.h"

namespace core {

namespace {

// "hh:mm:ss" of the seconds of a day.
void appendSecondsOfDay(std::string& out, int64_t seconds) {
    const auto twoDigits = [](char* at, int64_t n) {
        at[0] = static_cast<char>('0' + n / 10);
        at[1] = static_cast<char>('0' + n % 10);
    };
    char text[8] = {0, 0, ':', 0, 0, ':', 0, 0};
    twoDigits(text, seconds / 3600);
    twoDigits(text + 3, seconds / 60 % 60);
    twoDigits(text + 6, seconds % 60);
    out.append(text, sizeof text);
}

bool keptByDay(double date) {
    return date >= 0 && platform::hasCalendarForm(date);
}

struct DayAndSecond {
    int64_t day = 0;
    int64_t second = 0;
};

// The calendar day and the second of the day of a date kept by day, from one rounding to the
// second as the calendar day and the time of day are; from day 0 on the fraction is the value's
// own.
DayAndSecond dayAndSecond(double date) {
    const double whole = std::trunc(date);
    const int64_t rounded = std::llround((date - whole) * 86400.0);
    return {static_cast<int64_t>(whole) + (rounded >= 86400 ? 1 : 0), rounded % 86400};
}

}  // namespace

const std::string& DayDates::shortDate(double date) {
    if (!keptByDay(date)) {
        unkept_ = formatDateShort(date);
        return unkept_;
    }
    return shortOfDay(platform::calendarDay(date), date);
}

const std::string& DayDates::shortOfDay(int64_t day, double date) {
    if (day != short_.day) {
        short_.day = day;
        short_.text = formatDateShort(date);
    }
    return short_.text;
}

const std::string& DayDates::longOfDay(int64_t day, double date) {
    if (day != long_.day) {
        long_.day = day;
        long_.text.clear();
        appendDateLong(long_.text, date);
    }
    return long_.text;
}

void DayDates::appendShortDateAndTime(std::string& out, double date) {
    appendDateAndTime(out, date, DateForm::shortForm);
}

void DayDates::appendLongDateAndTime(std::string& out, double date) {
    appendDateAndTime(out, date, DateForm::longForm);
}

void DayDates::appendDateAndTime(std::string& out, double date, DateForm form) {
    const bool longForm = form == DateForm::longForm;
    if (!keptByDay(date)) {
        if (longForm) {
            appendLong(out, date);
        } else {
            out += shortDate(date);
        }
        out += ' ';
        appendTime(out, date);
        return;
    }
    const DayAndSecond at = dayAndSecond(date);
    out += longForm ? longOfDay(at.day, date) : shortOfDay(at.day, date);
    out += ' ';
    appendSecondsOfDay(out, at.second);
}

void DayDates::appendLong(std::string& out, double date) {
    if (!keptByDay(date)) {
        appendDateLong(out, date);
        return;
    }
    out += longOfDay(platform::calendarDay(date), date);
}

}  // namespace core
