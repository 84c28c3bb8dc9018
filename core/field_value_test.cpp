/*
 * Pins how text becomes an amount or a whole number, and how the amount arithmetic rounds and
 * stays in range. Expected amounts are raw values, counts of 1/10000, so 12.40 stands as 124'000.
 * The text of a failing row is printed with it, as the rows share one check.
 */
#include "core/field_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace core {
namespace {

using platform::Currency;

TEST(FieldValue, TheLeadingNumberHalvedToEven) {
    struct Case {
        const char* text;
        int64_t raw;
    };
    // 1.00005 is 10000.5 raw and goes to the even 10000, 1.00015 is 10001.5 and goes to 10002, but
    // 1.000051 is past the half and gives 10001.
    const Case cases[] = {
        {"12.40", 124'000},
        {"  -2", -20'000},
        {"3 KPL", 30'000},
        {"1.00005", 10'000},
        {"1.00015", 10'002},
        {"1.000051", 10'001},
        {"-1.00015", -10'002},
        {"abc", 0},
        {"", 0},
        {".5", 5'000},
        {"1,5", 10'000},
        {"2.5.1", 25'000},
        {"0.00004", 0},
        {"1e3", 10'000},
        {"+7", 70'000},
        {"99999999999999999999999999", std::numeric_limits<int64_t>::max()},
        {"-99999999999999999999999999", -std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(amountValue(c.text).raw(), c.raw) << c.text;

    EXPECT_EQ(wholeValue("2.5"), 2);
    EXPECT_EQ(wholeValue("3.5"), 4);
    EXPECT_EQ(wholeValue("24 kk"), 24);
    EXPECT_EQ(wholeUnits(Currency::fromRaw(-15'000)), -2);
}

TEST(FieldValue, ProductsAndQuotientsRoundToFourDecimals) {
    // 0.0005 x 0.1 = 0.00005: the half goes to the even 0.0000; 0.0015 x 0.1 to 0.0002.
    EXPECT_EQ(times(Currency::fromRaw(5), Currency::fromRaw(1'000)).raw(), 0);
    EXPECT_EQ(times(Currency::fromRaw(15), Currency::fromRaw(1'000)).raw(), 2);
    EXPECT_EQ(times(Currency::fromRaw(124'000), Currency::fromUnits(3)).raw(), 372'000);
    // 12.40 x 100 / 124 is exactly 10.
    EXPECT_EQ(scaled(Currency::fromRaw(124'000), 100, 124).raw(), 100'000);
    EXPECT_EQ(scaled(Currency::fromUnits(1), 1, 3).raw(), 3'333);
    const Currency large = Currency::fromRaw(std::numeric_limits<int64_t>::max() / 2);
    // The true product is far beyond int64_t, so it must stop at the upper end.
    EXPECT_EQ(times(large, large).raw(), std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace core
