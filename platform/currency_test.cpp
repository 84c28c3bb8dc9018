#include "platform/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/day_number.h"

namespace platform {
namespace {

TEST(Currency, RoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        int64_t raw;
    };
    for (const Case& c : {Case{0.005, 2, 100}, Case{-0.005, 2, -100}, Case{12.345, 2, 123500},
                          Case{2.5, 0, 30000}, Case{-2.5, 0, -30000}, Case{1.23456, 4, 12346}}) {
        EXPECT_EQ(Currency::fromDouble(c.value).rounded(c.decimals).raw(), c.raw)
            << c.value << " to " << c.decimals;
    }
    EXPECT_EQ(Currency::parse("999999.99").raw(), 9'999'999'900);
    EXPECT_EQ((Currency::fromUnits(3) * 0.5).raw(), 15'000);
}

TEST(Currency, ComputedValuesRoundHalvesToEven) {
    struct Case {
        double value;
        int64_t raw;
    };
    for (const Case& c : {Case{0.00025, 2}, Case{0.00035, 4}, Case{-0.00025, -2}, Case{0.000251, 3},
                          Case{80.64516129, 806'452}}) {
        EXPECT_EQ(Currency::fromDoubleHalfEven(c.value).raw(), c.raw) << c.value;
    }
}

TEST(Currency, ProductOfTwoAmountsIsExactToTheLastUnit) {
    struct Case {
        int64_t a, b, raw;
    };
    // 0.5 x 0.0001 = 0.00005 rounds up to 0.0001, a negative one away from zero; a large
    // stock value keeps every unit that a double would lose.
    for (const Case& c : {Case{5, 1, 0}, Case{5'000, 1, 1}, Case{-5'000, 1, -1},
                          Case{123'000, 4'500'000, 55'350'000},
                          Case{9'000'000'000'001, 10'000, 9'000'000'000'001}}) {
        EXPECT_EQ((Currency::fromRaw(c.a) * Currency::fromRaw(c.b)).raw(), c.raw)
            << c.a << " x " << c.b;
    }
}

TEST(DayNumber, CountsFromTheClassicEpoch) {
    EXPECT_EQ(dayNumber(1899, 12, 30), 0);
    EXPECT_EQ(dayNumber(2002, 1, 1), 37257);
    EXPECT_EQ(dayNumber(2010, 5, 2), 40300);
    EXPECT_EQ(dayNumber(2010, 13, 1), dayNumber(2011, 1, 1));  // months roll over
    EXPECT_EQ(dayNumber(2010, 3, 0), dayNumber(2010, 2, 28));
    EXPECT_EQ(civilDate(40300.75), (CivilDate{2010, 5, 2}));
    const TimeOfDay t = timeOfDay(40300.75);
    EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 180000);
    EXPECT_EQ(civilDate(-1.5), (CivilDate{1899, 12, 29}));
    EXPECT_EQ(timeOfDay(-1.5).hour, 12);
    EXPECT_EQ(weekday(40300), 1);  // 2.5.2010 was a Sunday
    EXPECT_EQ(civilDate(40300.9999999), (CivilDate{2010, 5, 3}));
    // Garbage in a date field gives a defined day, never undefined behaviour.
    EXPECT_EQ(wholeDay(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(wholeDay(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(wholeDay(std::nan("")), 0);
}

}  // namespace
}  // namespace platform
