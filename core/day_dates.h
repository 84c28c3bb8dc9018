#pragma once
// The dates of a listing's journal lines, each day's text worked out once: a year's lines fall on
// a few hundred days, one after another.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class DayDates {
  public:
    // What formatDateShort gives for `date`.
    const std::string& shortDate(double date);
    // What appendDateLong appends for `date`.
    void appendLong(std::string& out, double date);
    // What shortDate gives, a blank and what appendTime appends, for `date`: the day and the
    // second from one rounding, as a listing shows both on each of a year's lines. A view that
    // holds until the next call: a day's lines change only the time in the text kept for the day.
    std::string_view shortDateAndTime(double date);
    // The same with what appendLong appends for the day.
    std::string_view longDateAndTime(double date);

  private:
    enum class DateForm { shortForm, longForm };
    // The text kept for the day of `date` with its time laid in.
    std::string_view dateAndTime(double date, DateForm form);

    // The short date of the calendar day `day`, which `date` shows.
    const std::string& shortOfDay(int64_t day, double date);
    const std::string& longOfDay(int64_t day, double date);

    // A day's text by the day the calendar shows for it, which rounding a time to the second
    // may carry into the next.
    struct Kept {
        int64_t day = -1;
        std::string text;
    };

    Kept short_;
    Kept long_;
    // The short and the long date of a day with a blank and room for the time.
    Kept shortTimed_;
    Kept longTimed_;
    // The text of a value kept by no day: before day 0 (whose long form is a month) or without
    // a calendar form.
    std::string unkept_;
};

}  // namespace core
