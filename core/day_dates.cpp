#include "core/day_dates.h"

#include "core/date_format.h"
#include "platform/day_number.h"

namespace core {

namespace {

bool keptByDay(double date) {
    return date >= 0 && platform::hasCalendarForm(date);
}

}  // namespace

const std::string& DayDates::shortDate(double date) {
    if (!keptByDay(date)) {
        unkept_ = formatDateShort(date);
        return unkept_;
    }
    const int64_t day = platform::calendarDay(date);
    if (day != short_.day) {
        short_.day = day;
        short_.text = formatDateShort(date);
    }
    return short_.text;
}

void DayDates::appendLong(std::string& out, double date) {
    if (!keptByDay(date)) {
        appendDateLong(out, date);
        return;
    }
    const int64_t day = platform::calendarDay(date);
    if (day != long_.day) {
        long_.day = day;
        long_.text.clear();
        appendDateLong(long_.text, date);
    }
    out += long_.text;
}

}  // namespace core
