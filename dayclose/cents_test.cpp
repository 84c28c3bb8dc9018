/*
 * Checks that money is rounded to whole cents, or to the fourth decimal, with a tie going to the
 * even neighbour. Raw amounts count ten-thousandths, so 100 raw is one cent.
 */
#include "dayclose/cents.h"

#include <gtest/gtest.h>

namespace dayclose {
namespace {

using platform::Currency;

TEST(Cents, AHalfCentGoesToTheEvenCent) {
    // 12'350 is 123.5 cents and goes up to 124; 12'450 is 124.5 and goes down to 124.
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
    // Net is gross * 100 / (100 + percent): -50 doubles the amount, while -100 and -250 would make
    // the divisor zero or negative, so the gross stands.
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
        EXPECT_EQ(netToCents(Currency::fromRaw(c.grossRaw), c.percent), Currency::fromRaw(c.netRaw))
            << c.grossRaw << " at " << c.percent;
    }
}

TEST(Cents, ScaledHalfEvenRoundsTheQuotientToAFourthDecimal) {
    EXPECT_EQ(scaledHalfEven(Currency::fromRaw(1'220'000), 100, 122), Currency::fromRaw(1'000'000));
    // Ties between raw units: 0.5 gives 0, 1.5 gives 2 and -1.5 gives -2.
    EXPECT_EQ(scaledHalfEven(Currency::fromRaw(1), 1, 2), Currency::fromRaw(0));
    EXPECT_EQ(scaledHalfEven(Currency::fromRaw(3), 1, 2), Currency::fromRaw(2));
    EXPECT_EQ(scaledHalfEven(Currency::fromRaw(-3), 1, 2), Currency::fromRaw(-2));
    EXPECT_EQ(scaledHalfEven(Currency::fromRaw(10), 100, 124), Currency::fromRaw(8));
}

}  // namespace
}  // namespace dayclose
