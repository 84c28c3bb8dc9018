#pragma once
// Week codes YYWW by which the suppliers' order ids name the week an order is due: the calendar
// year's last two digits and the week number (weeks begin on Monday; week 1 is the first with at
// least four days of the year). The year digits stay those of the calendar year also for the last
// days of December that belong to week 1 of the next year, as the stored ids were written.

#include <string>
#include <string_view>

namespace reports {

// The week code of a day number.
std::string weekCode(double dayNumber);

// The week range of a report period: from the code of its first day, except that a code
// beginning with "9" (a year ending in 90 to 99) opens at "0000"; to the code of its last day.
struct WeekRange {
    std::string from;
    std::string to;
};
WeekRange weekRangeOfPeriod(double firstDay, double lastDay);

// An order id inside the range, the id trimmed and compared as text: with the end "0915" the id
// "0915" lies inside, "0915A" after it.
bool orderIdInWeeks(std::string_view orderId, const WeekRange& weeks);

}  // namespace reports
