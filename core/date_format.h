#pragma once
// Dates and times as text. The separators are fixed ("." in dates, ":" in times) whatever the
// desktop's regional settings, because receipts, reports and export files are read by programs
// that expect exactly these forms. A day number outside the years 100 to 9999 has no calendar
// form and gives the empty text.

#include <string>
#include <string_view>

#include "core/till.h"

namespace core {

// "DD.MM.YY".
std::string formatDateShort(double date);
// "DD.MM.YYYY"; a negative value stands for the month of its absolute value: "YYYY-MM".
std::string formatDateLong(double date);
// "hh:mm:ss" on a 24-hour clock.
std::string formatTime(double date);
// The same appended to `out`, for a listing that lays a year's lines down column by column.
void appendDateShort(std::string& out, double date);
void appendDateLong(std::string& out, double date);
void appendTime(std::string& out, double date);
// "YYMMDD", or "YYYYMMDD" with the century: the dates of fixed-width export files, which always
// need their digits (a day number without calendar form gives those of 30.12.1899).
std::string formatDateDigits(double date, bool century);
// "hhmm" on a 24-hour clock.
std::string formatTimeDigits(double date);

// Days from today to the same day of the month in the year and month of a "YYYY.MM" text (the
// inventory interval of a product): "365" for an empty text and for exactly a year ahead, a
// negative number for a month already past, and "" for a malformed text, a month outside 1 to 12
// or more than 60 months ahead.
std::string daysUntilYearMonth(const Till& till, std::string_view yearMonth);

}  // namespace core
