#include "core/date_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/day_dates.h"
#include "platform/day_number.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

struct DateCase {
    double date;
    const char* shortDate;
    const char* longDate;
    const char* time;
};

TEST(DateFormat, WritesFixedSeparators) {
    const std::vector<DateCase> cases = {
        {40300.75, "02.05.10", "02.05.2010", "18:00:00"},
        {0.5, "30.12.99", "30.12.1899", "12:00:00"},
        {35321, "13.09.96", "13.09.1996", "00:00:00"},
        {65380 + 0.999988426, "31.12.78", "31.12.2078", "23:59:59"},
        {36526 + 1.0 / 86400, "01.01.00", "01.01.2000", "00:00:01"},
        {-1.25, "29.12.99", "1899-12", "06:00:00"},  // negative: a month in the long form
        {-40300, "28.08.89", "2010-05", "00:00:00"},
        {45000 + (9 * 3600 + 5 * 60 + 7) / 86400.0, "15.03.23", "15.03.2023", "09:05:07"},
        // The calendar's last second rounds over into a year of five digits.
        {2958465.9999999, "01.01.00", "01.01.10000", "00:00:00"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(formatDateShort(c.date), c.shortDate) << c.date;
        EXPECT_EQ(formatDateLong(c.date), c.longDate) << c.date;
        EXPECT_EQ(formatTime(c.date), c.time) << c.date;
    }
}

// Damaged date fields: the sanitizer build checks that no formatter converts out of range.
TEST(DateFormat, DayNumbersWithoutCalendarFormGiveEmptyText) {
    testing_support::TestTill t;
    const double inf = std::numeric_limits<double>::infinity();
    for (double date :
         {1e300, -1e300, 3e6, -3e6, std::nan(""), -std::nan(""), inf, -inf, 9.3e18, -9.3e18}) {
        EXPECT_EQ(formatDateShort(date), "") << date;
        EXPECT_EQ(formatDateLong(date), "") << date;
        EXPECT_EQ(formatTime(date), "") << date;
        // A damaged clock counts as 30.12.1899: 2010 lies more than 60 months ahead.
        t.clock->set(date);
        EXPECT_EQ(daysUntilYearMonth(*t, "2010.05"), "") << date;
        EXPECT_EQ(daysUntilYearMonth(*t, "1900.01"), "31") << date;
    }
}

TEST(DaysUntilYearMonth, CountsFromTodayToTheSameDayOfThatMonth) {
    testing_support::TestTill t;
    struct Case {
        double today;
        const char* yearMonth;
        const char* expected;
    };
    const double may2 = platform::dayNumber(2010, 5, 2) + 0.75;
    const double jan31 = platform::dayNumber(2011, 1, 31) + 0.25;
    const std::vector<Case> cases = {
        {may2, "", "365"},
        {may2, "2011.05", "365"},  // a year ahead, even across a leap day
        {may2, "2010.05", "0"},
        {may2, "2010.06", "31"},
        {may2, "2010.04", "-30"},
        {may2, "2008.05", "-730"},
        {may2, "2015.05", "1826"},  // 60 months: the furthest allowed
        {may2, "2015.06", ""},      // 61 months
        {may2, "2010.13", ""},
        {may2, "2010.00", ""},
        {may2, "2010/ 6", "31"},   // any separator, month with a blank
        {jan31, "2011.04", "90"},  // 31.4. carries into 1.5.
        {jan31, "2011.02", "31"},  // 31.2. is 3.3.
        {may2, "2011.6", ""},      // malformed texts
        {may2, "20110.06", ""},
        {may2, "abcd.06", ""},
        {may2, "2011.x6", ""},
        {may2, "201106", ""},
    };
    for (const Case& c : cases) {
        t.clock->set(c.today);
        EXPECT_EQ(daysUntilYearMonth(*t, c.yearMonth), c.expected) << "\"" << c.yearMonth << "\"";
    }
}

// Dates one after another as a listing meets them, each with the columns it must show whatever
// came before: a time that rounds into the next day shows that day, and a line of its own day
// after it still shows its own.
TEST(DayDates, EachDateShowsItsOwnDayWhateverCameBefore) {
    const double lastHalfSecond = 45000 + (86400 - 0.3) / 86400;  // 15.03.2023 23:59:59.7
    const std::vector<DateCase> cases = {
        {45000.25, "15.03.23", "15.03.2023", "06:00:00"},
        {45000.75, "15.03.23", "15.03.2023", "18:00:00"},
        {lastHalfSecond, "16.03.23", "16.03.2023", "00:00:00"},
        {45000 + (86400 - 0.6) / 86400, "15.03.23", "15.03.2023", "23:59:59"},
        {45000.5, "15.03.23", "15.03.2023", "12:00:00"},
        {45001.1, "16.03.23", "16.03.2023", "02:24:00"},
        {lastHalfSecond, "16.03.23", "16.03.2023", "00:00:00"},
        {std::nan(""), "", "", ""},
        {45001.9, "16.03.23", "16.03.2023", "21:36:00"},
        {-1.25, "29.12.99", "1899-12", "06:00:00"},
        {-40300, "28.08.89", "2010-05", "00:00:00"},
        {0.5, "30.12.99", "30.12.1899", "12:00:00"},
        {3e6, "", "", ""},
        {36526, "01.01.00", "01.01.2000", "00:00:00"},
        // The year's last half second is the new year's midnight, the month's in a leap year the
        // 29th of February's; a midnight of its own.
        {45291 + (86400 - 0.3) / 86400, "01.01.24", "01.01.2024", "00:00:00"},
        {45291.999, "31.12.23", "31.12.2023", "23:58:34"},
        {45350 + (86400 - 0.4) / 86400, "29.02.24", "29.02.2024", "00:00:00"},
        {45352, "01.03.24", "01.03.2024", "00:00:00"},
        {45351.75, "29.02.24", "29.02.2024", "18:00:00"},
    };
    DayDates dates;
    // The date and the time of one value together, kept apart from the dates asked alone.
    DayDates viewed;
    DayDates longViewed;
    for (const DateCase& c : cases) {
        EXPECT_EQ(dates.shortDate(c.date), c.shortDate) << c.date;
        std::string line = "M1 ";
        dates.appendLong(line, c.date);
        EXPECT_EQ(line, std::string("M1 ") + c.longDate) << c.date;
        EXPECT_EQ(formatTime(c.date), c.time) << c.date;
        EXPECT_EQ(viewed.shortDateAndTime(c.date), std::string(c.shortDate) + " " + c.time)
            << c.date;
        EXPECT_EQ(longViewed.longDateAndTime(c.date), std::string(c.longDate) + " " + c.time)
            << c.date;
    }
}

}  // namespace
}  // namespace core
