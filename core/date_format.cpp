#include "core/date_format.h"

#include <cstdio>

#include "platform/day_number.h"
#include "platform/text.h"

namespace core {
namespace {

constexpr int kLastFourDigitYear = 9999;

// The two digits of `n` (0 to 99) at `at`.
void layTwoDigits(char* at, int n) {
    at[0] = static_cast<char>('0' + n / 10);
    at[1] = static_cast<char>('0' + n % 10);
}

// Journal listings write a date and a time on each of a year's lines: the digits are laid down
// directly; only a negative part (never of a calendar date) goes through the printf form.
void appendTwoDigits(std::string& out, int n) {
    const int last = n % 100;
    if (last < 0) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d", last);
        out += text;
        return;
    }
    const char digits[2] = {static_cast<char>('0' + last / 10), static_cast<char>('0' + last % 10)};
    out.append(digits, 2);
}

void appendFourDigits(std::string& out, int n) {
    if (n < 0 || n > 9999) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d", n);
        out += text;
        return;
    }
    const char digits[4] = {static_cast<char>('0' + n / 1000),
                            static_cast<char>('0' + n / 100 % 10),
                            static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    out.append(digits, 4);
}

std::string twoDigits(int n) {
    std::string text;
    appendTwoDigits(text, n);
    return text;
}

std::string fourDigits(int n) {
    std::string text;
    appendFourDigits(text, n);
    return text;
}

}  // namespace

std::string formatDateShort(double date) {
    std::string text;
    appendDateShort(text, date);
    return text;
}

void appendDateShort(std::string& out, double date) {
    if (!platform::hasCalendarForm(date)) return;
    const platform::CivilDate d = platform::civilDate(date);
    // A calendar date lies in the years 100 to 9999: every part has its two digits, laid at once.
    const int year = d.year % 100;
    const char text[8] = {
        static_cast<char>('0' + d.day / 10),   static_cast<char>('0' + d.day % 10),   '.',
        static_cast<char>('0' + d.month / 10), static_cast<char>('0' + d.month % 10), '.',
        static_cast<char>('0' + year / 10),    static_cast<char>('0' + year % 10)};
    out.append(text, sizeof text);
}

std::string formatDateLong(double date) {
    std::string text;
    appendDateLong(text, date);
    return text;
}

void appendDateLong(std::string& out, double date) {
    if (date < 0) {
        if (!platform::hasCalendarForm(-date)) return;
        const platform::CivilDate d = platform::civilDate(-date);
        appendFourDigits(out, d.year);
        out += '-';
        appendTwoDigits(out, d.month);
        return;
    }
    if (!platform::hasCalendarForm(date)) return;
    const platform::CivilDate d = platform::civilDate(date);
    if (d.year > kLastFourDigitYear) {
        // The last second of the calendar rounds into a fifth year digit.
        appendTwoDigits(out, d.day);
        out += '.';
        appendTwoDigits(out, d.month);
        out += '.';
        appendFourDigits(out, d.year);
        return;
    }
    char text[10];
    layTwoDigits(text, d.day);
    text[2] = '.';
    layTwoDigits(text + 3, d.month);
    text[5] = '.';
    layTwoDigits(text + 6, d.year / 100);
    layTwoDigits(text + 8, d.year % 100);
    out.append(text, sizeof text);
}

std::string formatDateDigits(double date, bool century) {
    const platform::CivilDate d = platform::civilDate(date);
    return (century ? fourDigits(d.year) : twoDigits(d.year)) + twoDigits(d.month) +
           twoDigits(d.day);
}

std::string formatTimeDigits(double date) {
    const platform::TimeOfDay t = platform::timeOfDay(date);
    return twoDigits(t.hour) + twoDigits(t.minute);
}

std::string formatTime(double date) {
    std::string text;
    appendTime(text, date);
    return text;
}

void appendTime(std::string& out, double date) {
    if (!platform::hasCalendarForm(date)) return;
    // Hours, minutes and seconds each have their two digits, laid at once.
    const platform::TimeOfDay t = platform::timeOfDay(date);
    char text[8];
    layTwoDigits(text, t.hour);
    text[2] = ':';
    layTwoDigits(text + 3, t.minute);
    text[5] = ':';
    layTwoDigits(text + 6, t.second);
    out.append(text, sizeof text);
}

std::string daysUntilYearMonth(const Till& till, std::string_view yearMonth) {
    if (yearMonth.empty()) return "365";
    // "YYYY.MM": four year digits, any one separator, two month digits (" 6" is read as 6).
    const bool wellFormed = yearMonth.size() == 7 && platform::isDigit(yearMonth[0]) &&
                            platform::isDigit(yearMonth[1]) && platform::isDigit(yearMonth[2]) &&
                            platform::isDigit(yearMonth[3]) && !platform::isDigit(yearMonth[4]) &&
                            (platform::isDigit(yearMonth[5]) || yearMonth[5] == ' ') &&
                            platform::isDigit(yearMonth[6]);
    if (!wellFormed) return {};
    const int year = static_cast<int>(platform::leadingNumber(yearMonth.substr(0, 4)));
    const int month = static_cast<int>(platform::leadingNumber(yearMonth.substr(5, 2)));

    // Today as the calendar has it, so that a damaged clock gives one consistent day.
    const platform::CivilDate now = platform::civilDate(till.clock.now());
    const double today = platform::dayNumber(now.year, now.month, now.day);
    const int monthsAhead = 12 * (year - now.year) + month - now.month;
    if (month < 1 || month > 12 || monthsAhead > 60) return {};
    if (monthsAhead == 12) return "365";
    // A day past the end of the target month carries into the next month (31.4. is 1.5.).
    const double target = platform::dayNumber(year, month, now.day);
    return std::to_string(static_cast<long>(target - today));
}

}  // namespace core
