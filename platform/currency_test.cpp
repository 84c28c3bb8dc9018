#include "platform/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/currency_product.h"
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
    EXPECT_EQ((Currency::fromUnits(3) * 0.5).raw(), 15'000);
}

TEST(Currency, ComputedValuesRoundHalvesToEven) {
    struct Case {
        double value;
        int64_t raw;
    };
    for (const Case& c :
         {Case{0.00025, 2}, Case{0.00035, 4}, Case{-0.00025, -2}, Case{0.000251, 3},
          Case{80.64516129, 806'452}, Case{-80.64516129, -806'452},
          Case{1e12, 10'000'000'000'000'000}, Case{-1e12, -10'000'000'000'000'000}}) {
        EXPECT_EQ(Currency::fromDoubleHalfEven(c.value).raw(), c.raw) << c.value;
    }
}

TEST(Currency, ProductOfTwoAmountsIsExactToTheLastUnit) {
    struct Case {
        int64_t a, b, raw;
    };
    // 0.5 x 0.0001 = 0.00005 goes to the even 0.0000 and 1.5 x 0.0001 to 0.0002, a negative one
    // alike; a large stock value keeps every unit that a double would lose, on either side of
    // the largest product of 64 bits.
    for (const Case& c :
         {Case{5, 1, 0}, Case{5'000, 1, 0}, Case{15'000, 1, 2}, Case{-15'000, 1, -2},
          Case{-25'000, 1, -2}, Case{-5'001, 1, -1}, Case{123'000, 4'500'000, 55'350'000},
          Case{9'000'000'000'001, 10'000, 9'000'000'000'001},
          Case{3'037'000'499, 3'037'000'499, 922'337'203'092'625},
          Case{-3'037'000'499, 3'037'000'499, -922'337'203'092'625},
          Case{3'037'000'500, 3'037'000'500, 922'337'203'700'025},
          Case{3'037'000'500, -3'037'000'505, -922'337'205'218'525},
          // The largest price a line stores, 99,999,999,999.9999, halved: 499,999,999,999,999.5
          // goes up to the even neighbour, .0 stays and ...998.5 stays at the even one; the
          // same negative; squared it lies beyond the range and stays at its end.
          Case{999'999'999'999'999, 5'000, 500'000'000'000'000},
          Case{-999'999'999'999'999, 5'000, -500'000'000'000'000},
          Case{999'999'999'999'998, 5'000, 499'999'999'999'999},
          Case{999'999'999'999'997, -5'000, -499'999'999'999'998},
          Case{999'999'999'999'999, 10'000, 999'999'999'999'999},
          Case{999'999'999'999'999, 999'999'999'999'999, std::numeric_limits<int64_t>::max()},
          Case{-999'999'999'999'999, 999'999'999'999'999, -std::numeric_limits<int64_t>::max()},
          // A damaged record's most negative field: 2^63 x 0.0001 is 922,337,203,685,477.5808.
          Case{std::numeric_limits<int64_t>::min(), 10'000, -std::numeric_limits<int64_t>::max()},
          Case{std::numeric_limits<int64_t>::min(), -1, 922'337'203'685'478}}) {
        EXPECT_EQ((Currency::fromRaw(c.a) * Currency::fromRaw(c.b)).raw(), c.raw)
            << c.a << " x " << c.b;
        EXPECT_EQ(productOf(Currency::fromRaw(c.a), Currency::fromRaw(c.b)).raw(), c.raw)
            << c.a << " x " << c.b << " inline";
    }
}

// A damaged record's amounts near the range's ends must neither wrap round nor be undefined: the
// checked forms say the result does not fit, the operators stay at the range's end.
TEST(Currency, SumsAndProductsBeyondTheRangeAreDetected) {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    const Currency most = Currency::fromRaw(kMost);
    const Currency damaged = Currency::fromRaw(4'702'111'234'474'983'700);
    struct Case {
        Currency a, b;
        std::optional<int64_t> sum;
    };
    for (const Case& c :
         {Case{damaged, damaged, std::nullopt}, Case{-damaged, -damaged, std::nullopt},
          Case{most, Currency::fromRaw(1), std::nullopt},
          Case{-most, Currency::fromRaw(-1), std::nullopt}, Case{most, -most, 0},
          Case{damaged, -damaged, 0},
          Case{Currency::fromUnits(76), Currency::fromRaw(540), 760'540}}) {
        const std::optional<Currency> sum = Currency::checkedSum(c.a, c.b);
        ASSERT_EQ(sum.has_value(), c.sum.has_value()) << c.a.raw() << " + " << c.b.raw();
        if (sum) {
            EXPECT_EQ(sum->raw(), *c.sum);
            EXPECT_EQ((c.a + c.b).raw(), *c.sum);
        } else {
            EXPECT_EQ(magnitude(c.a + c.b).raw(), kMost);
            EXPECT_EQ((c.a + c.b) < Currency(), c.a < Currency());
        }
    }
    Currency total = damaged;
    total += damaged;
    EXPECT_EQ(total.raw(), kMost);
    total -= -damaged;
    EXPECT_EQ(total.raw(), kMost);
    EXPECT_EQ((-Currency::fromRaw(std::numeric_limits<int64_t>::min())).raw(), kMost);
    EXPECT_EQ(checkedTimes(damaged, Currency::fromUnits(2)), std::nullopt);
    EXPECT_EQ(checkedTimes(Currency::fromUnits(3), Currency::fromRaw(33'920)),
              Currency::fromRaw(101'760));
    EXPECT_EQ((damaged * Currency::fromUnits(-2)).raw(), -kMost);
    // Rounding the range's end for show: down where up would pass it.
    EXPECT_EQ(most.rounded(2).raw(), kMost - 7);
    EXPECT_EQ(most.rounded(0).raw(), kMost - 5807);
    EXPECT_EQ((-most).rounded(0).raw(), -(kMost - 5807));
    // The range's lowest value, which has no positive counterpart, as damaged bytes may hold it.
    const Currency lowest = Currency::fromRaw(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(lowest.rounded(0).raw(), -9'223'372'036'854'770'000);
    EXPECT_EQ(lowest.rounded(2).raw(), -9'223'372'036'854'775'800);
    EXPECT_EQ(lowest.roundedUnits(), -922'337'203'685'477);
}

TEST(Cents, AHalfCentGoesToTheEvenCent) {
    const std::pair<int64_t, int64_t> cases[] = {
        {12'350, 12'400},   {12'450, 12'400},   {12'451, 12'500},   {12'349, 12'300},
        {-12'350, -12'400}, {-12'450, -12'400}, {-12'451, -12'500}, {50, 0},
        {150, 200},
    };
    for (const auto& [raw, cents] : cases) {
        EXPECT_EQ(roundToCents(Currency::fromRaw(raw)), Currency::fromRaw(cents)) << raw;
    }
}

TEST(Cents, NetOfVatToCents) {
    struct Case {
        int64_t grossRaw;
        int16_t percent;
        int64_t netRaw;
    } cases[] = {
        {1'220'000, 22, 1'000'000},  // 122.00 at 22 %
        {100, 24, 100},              // 0.01 at 24 %: 0.00806 to 0.01
        {-1'220'000, 22, -1'000'000},
        {500'000, 0, 500'000},
        {500'000, -100, 500'000},  // damaged percents count as 0
        {500'000, -250, 500'000},
        {500'000, -50, 1'000'000},
        {1'050, 5, 1'000},  // 0.105 / 1.05 = 0.1 exactly
        {2'050, 0, 2'000},  // a half cent to the even cent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(netOfVatInCents(Currency::fromRaw(c.grossRaw), c.percent),
                  Currency::fromRaw(c.netRaw))
            << c.grossRaw << " at " << c.percent;
    }
}

TEST(Cents, ScaledHalfEvenRoundsTheQuotientToAFourthDecimal) {
    EXPECT_EQ(scaled(Currency::fromRaw(1'220'000), 100, 122), Currency::fromRaw(1'000'000));
    EXPECT_EQ(scaled(Currency::fromRaw(1), 1, 2), Currency::fromRaw(0));
    EXPECT_EQ(scaled(Currency::fromRaw(3), 1, 2), Currency::fromRaw(2));
    EXPECT_EQ(scaled(Currency::fromRaw(-3), 1, 2), Currency::fromRaw(-2));
    EXPECT_EQ(scaled(Currency::fromRaw(10), 100, 124), Currency::fromRaw(8));
}

// A shown figure rounds once from the exact value: rounding to the fourth decimal first would
// carry 22.714969 to 22.7150 and then show 22.72.
TEST(Money, AShownFigureRoundsOnceFromTheExactValue) {
    const auto money = [](const char* text) { return *Currency::parse(text); };
    struct Case {
        const char* what;
        Currency shown;
        const char* expected;
    };
    for (const Case& c : {
             Case{"average price", quotientShown(money("588794.71"), money("25921"), 2), "22.71"},
             Case{"negative average", quotientShown(money("-588794.71"), money("25921"), 2),
                  "-22.71"},
             Case{"negative divisor", quotientShown(money("588794.71"), money("-25921"), 2),
                  "-22.71"},
             Case{"a half goes up", quotientShown(money("0.05"), money("2"), 2), "0.03"},
             Case{"a negative half goes down", quotientShown(money("-0.05"), money("2"), 2),
                  "-0.03"},
             Case{"whole", quotientShown(money("5"), money("2"), 0), "3"},
             Case{"percent, one decimal", percentOfShown(money("1"), money("2.6667"), 1), "37.5"},
             // 1.2499518 %: 1.2500 to four decimals, which would show 1.3.
             Case{"percent just under a half", percentOfShown(money("324"), money("25921"), 1),
                  "1.2"},
             Case{"negative percent", percentOfShown(money("-324"), money("25921"), 1), "-1.2"},
             Case{"bonus", scaledShown(money("1234.49"), money("2.5").raw(), 100 * 10'000, 2),
                  "30.86"},
             Case{"four decimals", quotientShown(money("1"), money("3"), 4), "0.3333"},
         }) {
        EXPECT_EQ(c.shown, money(c.expected)) << c.what;
    }
    // 25921 x 22.7150 is more than the value: the four-decimal quotient lies past the half.
    EXPECT_EQ(quotient(money("588794.71"), money("25921")), money("22.715"));
    // Beyond the amount range the figure stays at its end.
    EXPECT_EQ(quotientShown(Currency::fromRaw(INT64_MAX), money("0.0001"), 2),
              Currency::fromRaw(INT64_MAX));
}

// Cash rounding on every ending of the cents, on the exact amount.
TEST(Money, FiveCentsByTheLastDigitOfTheCents) {
    struct Case {
        int64_t cents;
        int64_t rounded;
    };
    const Case cases[] = {
        {1230, 1230}, {1231, 1230},   {1232, 1230},   {1233, 1235}, {1234, 1235},
        {1235, 1235}, {1236, 1235},   {1237, 1235},   {1238, 1240}, {1239, 1240},
        {1299, 1300}, {-1233, -1235}, {-1238, -1240}, {-2, 0},      {3, 5},
    };
    constexpr int64_t kCent = Currency::kScale / 100;
    for (const Case& c : cases) {
        EXPECT_EQ(roundToFiveCents(Currency::fromRaw(c.cents * kCent)),
                  Currency::fromRaw(c.rounded * kCent))
            << c.cents;
    }
}

// Net and tax of a gross amount, each rounded on its own from the exact quotient, a half to the
// even neighbour: 0.36 at 28 % splits into 0.28125 and 0.07875, where the binary difference
// 0.36 - 0.28125 is just below 0.07875.
TEST(Money, AVatSplitRoundsNetAndTaxFromTheExactValues) {
    struct Case {
        int64_t gross;
        int percent;
        int64_t net;
        int64_t tax;
    };
    const Case cases[] = {
        {100, 24, 81, 19},        // one cent at 24 %
        {3'600, 28, 2'812, 788},  // both halves to the even neighbour
        {-3'600, 28, -2'812, -788},
        {42, 12, 38, 4},  // 0.00375 and 0.00045
        {1'220'000, 22, 1'000'000, 220'000},
        {12'345, 0, 12'345, 0},
    };
    for (const Case& c : cases) {
        const Currency gross = Currency::fromRaw(c.gross);
        EXPECT_EQ(netOfVat(gross, c.percent), Currency::fromRaw(c.net)) << c.gross;
        EXPECT_EQ(scaled(gross, c.percent, 100 + c.percent), Currency::fromRaw(c.tax)) << c.gross;
        EXPECT_EQ(grossOfVat(Currency::fromRaw(c.net), c.percent).rounded(2), gross.rounded(2))
            << c.gross;
    }
}

TEST(Currency, ParsesTextExactlyAndRefusesAmountsBeyondTheRange) {
    struct Case {
        const char* text;
        std::optional<int64_t> raw;
    };
    const Case cases[] = {
        {"999999.99", 9'999'999'900},
        {" - 12.5 kg", -125'000},
        {"+3", 30'000},
        {"0.00005", 1},  // the fifth decimal rounds half away from zero
        {"-0.00005", -1},
        {"1.23444999", 12'344},
        {"", 0},
        {"abc", 0},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"922337203685477.5808", std::nullopt},
        {"922337203685477.58075", std::nullopt},  // rounds past the top
        {"99999999999999999999", std::nullopt},
        {"-99999999999999999999", std::nullopt},
        {"99999999999999999999.99", std::nullopt},
        {"+99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Currency> parsed = Currency::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.raw.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->raw(), *c.raw) << c.text;
        }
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

// A damaged Double date field: every calendar function gives the one defined answer of day 0 at
// midnight, and the sanitizer build sees no conversion out of range.
TEST(DayNumber, DamagedDayNumbersCountAsDayZero) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double damaged : {std::nan(""), -std::nan(""), 1e300, -1e300, inf, -inf, 2958466.0,
                           -657435.0, 9.3e18, -9.3e18}) {
        EXPECT_EQ(civilDate(damaged), (CivilDate{1899, 12, 30})) << damaged;
        const TimeOfDay t = timeOfDay(damaged);
        EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 0) << damaged;
        EXPECT_EQ(weekday(damaged), 7) << damaged;
        EXPECT_FALSE(hasCalendarForm(damaged)) << damaged;
    }
    // The edges of the range still have their calendar form.
    EXPECT_EQ(civilDate(-657434), (CivilDate{100, 1, 1}));
    EXPECT_EQ(civilDate(2958465.99), (CivilDate{9999, 12, 31}));
    // Arguments at the ends of int roll over without overflow.
    EXPECT_TRUE(std::isfinite(dayNumber(INT32_MAX, INT32_MAX, INT32_MAX)));
    EXPECT_TRUE(std::isfinite(dayNumber(INT32_MIN, INT32_MIN, INT32_MIN)));
}

TEST(DayNumber, WeekdayAgreesWithTheCalendarDayBeforeTheEpoch) {
    struct Case {
        double day;
        int weekday;
        CivilDate date;
    };
    const Case cases[] = {
        {-1.25, 6, {1899, 12, 29}},  // Friday
        {-0.5, 7, {1899, 12, 30}},   // still day 0, a Saturday
        {-2, 5, {1899, 12, 28}},          {-657434, 6, {100, 1, 1}},
        {40300.9999999, 2, {2010, 5, 3}},  // the time rounds into Monday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(civilDate(c.day), c.date) << c.day;
        EXPECT_EQ(weekday(c.day), c.weekday) << c.day;
    }
}

}  // namespace
}  // namespace platform
