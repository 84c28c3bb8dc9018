/*
 * Holds the formatters of amounts, percentages and receipt texts to exact expected strings, mostly
 * through tables of cases. The values are chosen at the edges: halves that round away from zero,
 * negatives that round to nothing, fields too narrow for their text, and patterns that cannot be
 * used. Tests that need till settings change them on a till of their own between calls, so they
 * also show that a setting counts from the next call on. The last test swaps the process-wide
 * locale and puts it back before it compares anything.
 */
#include "core/amount_format.h"

#include <gtest/gtest.h>

#include <locale>
#include <vector>

#include "tests/support/till_fixture.h"

namespace core {
namespace {

using platform::Currency;

// The literals below have at most four decimals, as many as Currency stores, so the rounding under
// test is the formatter's.
Currency money(double value) {
    return Currency::fromDouble(value);
}

// The width both chooses the form and sets the field: 100, 1 or more, 0 and negative each take
// their own branch in appendAmount.
struct WidthCase {
    double value;
    int16_t width;
    std::string expected;
};

TEST(FormatAmount, FollowsTheVariantOfTheWidth) {
    const std::vector<WidthCase> cases = {
        // Two decimals, right-aligned, half away from zero.
        {12.5, 10, "     12.50"},
        {-3.456, 8, "   -3.46"},
        {0.005, 6, "  0.01"},
        {-0.005, 6, " -0.01"},
        {2.345, 7, "   2.35"},
        {-0.004, 7, "   0.00"},
        {1234567.89, 98, std::string(88, ' ') + "1234567.89"},
        // Shortest form.
        {12.3456, 100, "12.3456"},
        {-40, 100, "-40"},
        {12.5, 100, "12.5"},
        {-0.25, 100, "-0.25"},
        {0, 100, "0"},
        // Five digits with leading zeros in six columns.
        {12.5, 0, " 00013"},
        {-7, 0, "-00007"},
        {0, 0, " 00000"},
        // Shortest form in the absolute width, whole from 100000 up.
        {12.5, -8, "    12.5"},
        {99999.5, -8, " 99999.5"},
        {100000.5, -8, "  100001"},
        {-100000.5, -8, " -100001"},
        {-99999.25, -20, std::string(11, ' ') + "-99999.25"},
    };
    for (const WidthCase& c : cases)
        EXPECT_EQ(formatAmount(money(c.value), c.width), c.expected)
            << c.value << " in " << c.width;
}

// The cut takes the sign as readily as digits, so 1234567 and -1234567 both end as "234567" in
// width 0. 12345678.9 is first made whole, 12345679, and then keeps its last six digits.
TEST(FormatAmount, TooNarrowFieldKeepsRightmostCharacters) {
    // Fixed-width files and receipt columns rely on the width, so the field never grows.
    const std::vector<WidthCase> cases = {
        {1234567.89, 7, "4567.89"},
        {1234567, 0, "234567"},
        {-1234567, 0, "234567"},
        {12345678.9, -6, "345679"},
        {-123.45, 1, "5"},  // below the widths in use: the same rule,
                            // one column
        {-123.45, 2, "45"},
    };
    for (const WidthCase& c : cases) {
        const std::string text = formatAmount(money(c.value), c.width);
        EXPECT_EQ(text, c.expected) << c.value << " in " << c.width;
    }
}

// A line composed in place: the amount fills its field and nothing beside it.
TEST(FormatAmount, LaidIntoItsFieldAsAppended) {
    // The question marks show that the blanks in front are written too, and the angle brackets
    // would show a write outside the field. 1234567.89 fills all ten columns.
    for (const double value : {12.5, -0.004, 1234567.89, -123.45}) {
        std::string line = "<" + std::string(10, '?') + ">";
        layAmount(line.data() + 1, money(value), 10);
        EXPECT_EQ(line, "<" + formatAmount(money(value), 10) + ">") << value;
    }
}

TEST(FormatGrouped, GroupsThousandsWithBlanks) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Rounding precedes grouping, so 999.995 gains a thousands blank as "1 000.00". Width 0 leaves
    // no column and gives the empty text; width -1 leaves the last character of "12.50".
    const std::vector<Case> cases = {
        {formatIntegerOrGroupedAmount(money(1234.5), 6), "  1235"},
        {formatIntegerOrGroupedAmount(money(1234567.891), -14), "  1 234 567.89"},
        {formatIntegerOrGroupedAmount(money(-1234567.891), -18), "     -1 234 567.89"},
        {formatIntegerOrGroupedAmount(money(999.995), -12), "    1 000.00"},
        {formatIntegerOrGroupedAmount(money(0.4), -12), "        0.40"},
        {formatIntegerOrGroupedAmount(money(12.5), 0), ""},
        {formatIntegerOrGroupedAmount(money(12.5), -1), "0"},
        {formatGroupedOrOneDecimal(money(1234567.8), 10), " 1 234 568"},
        {formatGroupedOrOneDecimal(money(-999.5), 10), "    -1 000"},
        {formatGroupedOrOneDecimal(money(-0.05), -6), "  -0.1"},
        {formatGroupedOrOneDecimal(money(1234.56), -7), " 1234.6"},
        {formatGroupedOrOneDecimal(money(1234.56), 0), ""},
        {formatGroupedOrOneDecimal(money(1234.56), -1), "6"},
        {formatTwoDecimals(money(1234)), "1234.00"},
        {formatTwoDecimals(money(-0.3)), "-0.30"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(FormatUnitPrice, ShowsTwoOrThreeDecimals) {
    testing_support::TestTill t;
    struct Case {
        double price;
        const char* twoDecimals;
        const char* threeDecimals;
    };
    // With three decimals only one closing zero is dropped: 12 is laid out as "12.000" and shown
    // as "12.00". -0.0015 is nothing in two decimals, hence no sign, but "-0.002" in three.
    for (const Case& c : {Case{1.2345, "1.23", "1.235"}, Case{1.5, "1.50", "1.50"},
                          Case{12.34, "12.34", "12.34"}, Case{12, "12.00", "12.00"},
                          Case{-0.0015, "0.00", "-0.002"}, Case{12.345, "12.35", "12.345"}}) {
        t->threeDecimalPrices = false;
        EXPECT_EQ(formatUnitPrice(*t, money(c.price)), c.twoDecimals) << c.price;
        t->threeDecimalPrices = true;
        EXPECT_EQ(formatUnitPrice(*t, money(c.price)), c.threeDecimals) << c.price;
    }
}

TEST(FormatDiscountPercent, UsesTheSettingOfEveryCall) {
    testing_support::TestTill t;
    // Must come before the loop, which stores a pattern and so ends the use of the default.
    EXPECT_EQ(formatDiscountPercent(*t, money(12.5)), "13");  // default "0"
    struct Case {
        const char* pattern;
        double percent;
        const char* expected;
    };
    // "#" asks for no digit, so "#.00" writes 0.25 without a leading zero. The empty pattern, the
    // one with two points and the one without digits fall back to a whole number.
    for (const Case& c :
         {Case{"0", 12.5, "13"}, Case{"0.0", 7.25, "7.3"}, Case{"0.0", -7.25, "-7.3"},
          Case{"0.##", 7.5, "7.5"}, Case{"0.##", 7, "7"}, Case{"#.00", 0.25, ".25"},
          Case{"#,0.0", 12345.67, "12 345.7"}, Case{"0.0 %", 7.25, "7.3 %"}, Case{"00", 5, "05"},
          Case{"", 12.5, "13"}, Case{"0..0", 12.5, "13"}, Case{"abc", 12.5, "13"}}) {
        t->registry.set("Asiakas", "Aleformat", c.pattern);
        EXPECT_EQ(formatDiscountPercent(*t, money(c.percent)), c.expected) << c.pattern;
    }
}

TEST(TextColumns, HaveExactWidths) {
    EXPECT_EQ(formatYesNo(-1), "ON      ");
    EXPECT_EQ(formatYesNo(1), "ON      ");
    EXPECT_EQ(formatYesNo(0), "EI      ");

    EXPECT_EQ(commaToPoint("1,234,5"), "1.234,5");
    EXPECT_EQ(commaToPoint("12.5"), "12.5");
    EXPECT_EQ(commaToPoint(""), "");

    EXPECT_EQ(padRight("ABCDEF", 4), "ABCD");
    EXPECT_EQ(padRight("AB", 5), "AB   ");
    EXPECT_EQ(padRight("AB", 0), "");
    EXPECT_EQ(padRight("AB", -3), "");

    // Of the 35 spare columns 35 / 2 = 17 go in front and the remaining 18 behind.
    EXPECT_EQ(centreReceiptLine("  ABC  "), std::string(17, ' ') + "ABC" + std::string(18, ' '));
    EXPECT_EQ(centreReceiptLine("AB"), std::string(18, ' ') + "AB" + std::string(18, ' '));
    EXPECT_EQ(centreReceiptLine(""), std::string(38, ' '));
    const std::string full(38, 'X');
    EXPECT_EQ(centreReceiptLine(full), full);
    // Trimming comes before the cut, so the leading blank takes none of the 38 columns.
    EXPECT_EQ(centreReceiptLine(" " + std::string(40, 'Y') + "Z"), std::string(38, 'Y'));
}

// A numpunct with a decimal comma, as a Finnish desktop would configure it.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The grouping string is read as byte values: "\3" means groups of three digits, where "3"
    // would mean 51.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatAmount, NeverWritesADecimalComma) {
    testing_support::TestTill t;
    t->threeDecimalPrices = true;
    t->registry.set("Asiakas", "Aleformat", "#,0.00");
    // The locale object takes ownership of the facet and deletes it with its last copy. The call
    // returns the earlier global locale, needed for the restore.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    std::vector<std::string> texts;
    for (double v : {1234567.891, -0.5, 12.345, 100000.5}) {
        // One width for each branch of appendAmount.
        for (int16_t width : {int16_t{100}, int16_t{12}, int16_t{0}, int16_t{-14}})
            texts.push_back(formatAmount(money(v), width));
        texts.push_back(formatUnitPrice(*t, money(v)));
        texts.push_back(formatIntegerOrGroupedAmount(money(v), -16));
        texts.push_back(formatGroupedOrOneDecimal(money(v), 12));
        texts.push_back(formatGroupedOrOneDecimal(money(v), -10));
        texts.push_back(formatDiscountPercent(*t, money(v)));
    }
    // Restored before the expectations, so that neither their messages nor later tests run under
    // the comma locale.
    std::locale::global(previous);
    for (const std::string& text : texts) EXPECT_EQ(text.find(','), std::string::npos) << text;
    // The search for commas would miss this locale's "." between thousands; the exact text of the
    // first value in width 100 rules that out.
    EXPECT_EQ(texts[0], "1234567.891");
}

}  // namespace
}  // namespace core
