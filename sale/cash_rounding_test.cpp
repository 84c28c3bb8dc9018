#include "sale/cash_rounding.h"

#include <gtest/gtest.h>

#include <string>

namespace sale {
namespace {

TEST(CashRounding, EndsInZeroOrFiveByTheLastDigit) {
    struct Case {
        std::string amount;
        std::string rounded;
    };
    const Case cases[] = {
        {"12.30", "12.30"},
        {"12.31", "12.30"},
        {"12.32", "12.30"},
        {"12.33", "12.35"},
        {"12.35", "12.35"},
        {"12.37", "12.35"},
        {"12.38", "12.40"},
        {"12.39", "12.40"},
        {"12.99", "13.00"},
        {"-12.33", "-12.35"},
        {"-12.38", "-12.40"},
        {"0.03", "0.05"},
        {"0.04", "0.05"},
        {"0.01", "0.00"},
        {"-0.07", "-0.05"},
        {"1234567.94", "1234567.95"},
        // A small negative amount that rounds to nothing has no sign.
        {"-0.01", "0.00"},
        {"-0.02", "0.00"},
        // A last character that is not a digit counts as 0.
        {"12.34 ", "12.30"},
        {"", "0.00"},
        {"abc", "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(roundToFiveCents(c.amount), c.rounded) << c.amount;
}

}  // namespace
}  // namespace sale
