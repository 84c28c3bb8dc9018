/*
 * Pins down the field text rules by example: the layout of the unit field and its split, the VAT
 * lookup, the limits of the inventory month, and the rounding and range of stored numbers.
 */
#include "products/product_field_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace products {
namespace {

TEST(ProductFieldTexts, TheUnitKeepsAPackContentOnlyInAKnownMeasure) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // "KILO" is cut to three characters, "KG" is padded to three, and a quantity of 0 is dropped
    // like a missing one.
    for (const Case& c :
         {Case{"KPL=0.5 L", "KPL = 0.5 l  "}, Case{"KG", "KG "}, Case{"KPL = 12 PCS", "KPL"},
          Case{"KPL = 6", "KPL"}, Case{"PKT = 250 G", "PKT = 250 g  "},
          Case{"PLO 1.5 KG", "PLO = 1.5 kg "}, Case{"KILO", "KIL"}, Case{"KPL = 0 L", "KPL"}}) {
        EXPECT_EQ(unitFieldText(c.typed), c.shown) << c.typed;
    }
}

TEST(ProductFieldTexts, ThePackContentIsSplitAsTheUnitFieldWritesIt) {
    const PackContent half = packContentOf("KPL = 0.5 l  ");
    EXPECT_EQ(half.quantity, "0.5");
    EXPECT_EQ(half.measure, "l  ");
    const PackContent none = packContentOf("KG ");
    EXPECT_EQ(none.quantity, "");
    EXPECT_EQ(none.measure, "");
}

TEST(ProductFieldTexts, AVatRatePassesWhenItAndABlankOccurInTheAllowedRates) {
    const std::string rates = "22 17 8 0 ";
    // "2" passes because "2 " occurs at the end of "22 "; "1" fails below, as "17 " holds no "1 ".
    for (const char* passing : {"22", "17", "8", "0", "2"}) {
        EXPECT_TRUE(isAllowedVatRate(rates, passing)) << passing;
    }
    for (const char* refused : {"5", "24", "1"}) {
        EXPECT_FALSE(isAllowedVatRate(rates, refused)) << refused;
    }
    EXPECT_TRUE(isAllowedVatRate("", "99"));
}

TEST(ProductFieldTexts, TheInventoryMonthTakesTheYearsFrom1997OnToTheLatest) {
    for (const char* accepted : {"1997-01", "2025-12", "2031-06", "2026/3 "}) {
        EXPECT_TRUE(isAcceptedInventoryMonth(accepted, 2031)) << accepted;
    }
    // "2025-" and "25-05" have five characters and fail on length alone, before any year is read.
    for (const char* refused : {"1996-12", "2032-01", "2025-13", "2025-00", "2025-", "25-05"}) {
        EXPECT_FALSE(isAcceptedInventoryMonth(refused, 2031)) << refused;
    }
}

TEST(ProductFieldTexts, ANumberBeyondTheAmountRangeNeverPassesAsAnother) {
    EXPECT_FALSE(typedAmount("99999999999999999999").has_value());
    EXPECT_EQ(storedAmount("99999999999999999999"), platform::Currency{});
    EXPECT_EQ(storedAmount("EI LASKETA"), platform::Currency{});
    // 2.5 and 3.5 both lie halfway and go to the even neighbour.
    EXPECT_EQ(storedLong("2.5"), 2);
    EXPECT_EQ(storedLong("3.5"), 4);
    EXPECT_EQ(storedInteger("99999"), 32767);
}

}  // namespace
}  // namespace products
