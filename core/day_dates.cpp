/*
 * Gives date texts for listings and formats a day's text again only when the day differs from the
 * one last kept. Dates from day 0 on with a calendar form go through four one-day caches: short
 * and long, each with and without a time. The timed caches take their date part from the plain
 * ones and end in eight characters that each call overwrites. Other dates are formatted afresh at
 * every call, so returned references and views hold only until the next call.
 */
#include "core/day_dates.h"

#include <cmath>
#include <cstddef>

#include "core/date_format.h"
#include "platform/day_number.h"

namespace core {

namespace {

constexpr std::size_t kTimeWidth = 8;

// "hh:mm:ss" of the seconds of a day into the 8 characters at `at`.
void laySecondsOfDay(char* at, int64_t seconds) {
    // Correct for 0 to 99; a second of the day keeps the hours at 23 or less. For example 3725
    // gives 01:02:05.
    const auto twoDigits = [](char* to, int64_t n) {
        to[0] = static_cast<char>('0' + n / 10);
        to[1] = static_cast<char>('0' + n % 10);
    };
    twoDigits(at, seconds / 3600);
    at[2] = ':';
    twoDigits(at + 3, seconds / 60 % 60);
    at[5] = ':';
    twoDigits(at + 6, seconds % 60);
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
    // A time just before midnight can round up to 86400 seconds, which has to become 00:00:00 of
    // the next day: 2.999999 gives 86399.9 seconds, rounded to 86400, so day 3 and second 0.
    // Without the carry, the old date would stand beside the new day's midnight.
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
    // The initial day -1 matches no kept day, because dates below 0 are turned away before this
    // point, so the first call always formats.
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

std::string_view DayDates::shortDateAndTime(double date) {
    return dateAndTime(date, DateForm::shortForm);
}

std::string_view DayDates::longDateAndTime(double date) {
    return dateAndTime(date, DateForm::longForm);
}

std::string_view DayDates::dateAndTime(double date, DateForm form) {
    const bool longForm = form == DateForm::longForm;
    if (!keptByDay(date)) {
        unkept_.clear();
        if (longForm) {
            appendDateLong(unkept_, date);
        } else {
            unkept_ = formatDateShort(date);
        }
        unkept_ += ' ';
        appendTime(unkept_, date);
        return unkept_;
    }
    const DayAndSecond at = dayAndSecond(date);
    Kept& timed = longForm ? longTimed_ : shortTimed_;
    if (at.day != timed.day) {
        timed.day = at.day;
        timed.text = longForm ? longOfDay(at.day, date) : shortOfDay(at.day, date);
        // The blank and the room for the time are added once a day; afterwards the text keeps its
        // length, so the time's place can be counted from the end whatever the date's width.
        timed.text += ' ';
        timed.text.append(kTimeWidth, ' ');
    }
    std::string& text = timed.text;
    laySecondsOfDay(text.data() + text.size() - kTimeWidth, at.second);
    return text;
}

void DayDates::appendLong(std::string& out, double date) {
    if (!keptByDay(date)) {
        appendDateLong(out, date);
        return;
    }
    out += longOfDay(platform::calendarDay(date), date);
}

}  // namespace core
