#include "reports/engine/kept_apart.h"

#include <gtest/gtest.h>

#include "tests/support/money.h"

namespace reports::engine {
namespace {

using testing_support::money;

// Every figure leaves the first column of its field blank: two decimals while they leave it, whole
// units (rounded half away from zero) when they would fill it, stars past that.
TEST(KeptApart, AFigureNeverFillsItsColumn) {
    const struct {
        const char* amount;
        int16_t width;
        const char* twoDecimals;
        const char* shortest;
    } cases[] = {
        {"12.5", 10, "     12.50", "      12.5"},
        {"999999.99", 10, " 999999.99", "   1000000"},
        {"1000000", 10, "   1000000", "   1000000"},
        {"1234567.50", 10, "   1234568", "   1234568"},
        {"-99999.99", 10, " -99999.99", " -99999.99"},
        {"-100000", 10, "   -100000", "   -100000"},
        {"12345.678", 9, " 12345.68", "    12346"},
        {"123456789", 9, " ********", " ********"},
        {"99999999", 8, " *******", " *******"},
        // The quantities of the stock events, width 9: no trailing zero decimals, no sign on
        // what rounds to zero, whole units once a figure would fill the column, and from 100,000.
        {"0", 9, "     0.00", "        0"},
        {"-1", 9, "    -1.00", "       -1"},
        {"-0.0001", 9, "     0.00", "  -0.0001"},
        {"0.1200", 9, "     0.12", "     0.12"},
        {"1234.0560", 9, "  1234.06", " 1234.056"},
        {"-123.4567", 9, "  -123.46", "     -123"},
        {"-12.4567", 9, "   -12.46", " -12.4567"},
        {"99999.9999", 9, "   100000", "   100000"},
        {"-99999.5", 9, "  -100000", " -99999.5"},
        {"100000.4", 9, "   100000", "   100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(amountKeptApart(money(c.amount), c.width), c.twoDecimals);
        EXPECT_EQ(shortestKeptApart(money(c.amount), c.width), c.shortest);
        // Laid after what a line already holds, the same columns.
        std::string line = "M000001";
        appendAmountKeptApart(line, money(c.amount), c.width);
        EXPECT_EQ(line, std::string("M000001") + c.twoDecimals);
        line = "M000001";
        appendShortestKeptApart(line, money(c.amount), c.width);
        EXPECT_EQ(line, std::string("M000001") + c.shortest);
    }
    EXPECT_EQ(keptApart("      12.5", 10), "      12.5");
    EXPECT_EQ(keptApart("1234567890", 10), " *********");
}

}  // namespace
}  // namespace reports::engine
