/*
 * Checks the conversions and the byte-wise string functions on Finnish letters and on awkward
 * input: unassigned bytes, characters outside Windows-1252, counts past the end and numbers with
 * text behind them.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace literals;

TEST(Text, ConvertsFinnishLettersBothWays) {
    const std::string inside = "Päätetäänkö Åke €"_w;
    EXPECT_EQ(inside, std::string("P\xE4\xE4tet\xE4\xE4nk\xF6 \xC5ke \x80"));
    EXPECT_EQ(toUtf8(inside), "Päätetäänkö Åke €");
    // Every byte survives the round trip, the unassigned ones included.
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(toWindows1252(toUtf8(all)), all);
    // Two characters of three bytes each give one ? apiece, not six.
    EXPECT_EQ(toWindows1252("日本"), "??");
}

TEST(Text, UpperCasesTheWindowsLetters) {
    EXPECT_EQ(upperCase("äöå abc é ÿ š"_w), "ÄÖÅ ABC É Ÿ Š"_w);
    EXPECT_EQ(lowerCase("ÄÖÅ X"_w), "äöå x"_w);
    EXPECT_EQ(upperCase("÷ß"_w), "÷ß"_w);  // no capitals of their own
}

TEST(Text, ClassicStringFunctionsNeverThrow) {
    EXPECT_EQ(left("ABC", 5), "ABC");
    EXPECT_EQ(left("ABC", -1), "");
    EXPECT_EQ(right("ABC", 2), "BC");
    EXPECT_EQ(mid("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(mid("ABC", 9, 1), "");
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(leadingNumber(" 1 2x"), 12);
    EXPECT_EQ(leadingNumber("x1"), 0);
    EXPECT_DOUBLE_EQ(leadingDecimal(" -12.50kg"), -12.5);
    // The e ends the number, where strtod would read 100000.
    EXPECT_DOUBLE_EQ(leadingDecimal("1e5"), 1);
}

}  // namespace
}  // namespace platform
