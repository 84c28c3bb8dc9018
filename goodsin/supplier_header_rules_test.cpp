/*
 * Checks the header's text rules on plain strings, without opening a window. The table-driven
 * tests print the input of a row that fails and go on, so one wrong row does not hide the next.
 * Only the companion's argument needs a till, which the test fixture supplies.
 */
#include "goodsin/supplier_header_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

// The two "*X" rows differ only in whether the code is a key: the known one is kept, the unknown
// one falls back to "*".
TEST(SupplierHeaderRules, CodeTaken) {
    const struct {
        const char* typed;
        bool isKey;
        const char* taken;
    } cases[] = {{"", false, "*"},        {"   ", false, "*"}, {"*", false, "*"},
                 {"*X", false, "*"},      {"*X", true, "*X"},  {"TUKKU", false, "TUKKU"},
                 {"TUKKU", true, "TUKKU"}};
    for (const auto& c : cases)
        EXPECT_EQ(supplierCodeToTake(c.typed, c.isKey), c.taken) << "'" << c.typed << "'";
}

// "1234567.5" is cut before its point is reached. Leading blanks are skipped, but "-5" stops at
// its sign and gives 0.
TEST(SupplierHeaderRules, CounterFromTheFirstSevenCharacters) {
    const struct {
        const char* code;
        int32_t counter;
    } cases[] = {{"500", 500},   {"12345678", 1234567}, {"77A", 77}, {"ZUZ", 0},
                 {"", 0},        {" 42", 42},           {"-5", 0},   {"1234567.5", 1234567},
                 {"0000012", 12}};
    for (const auto& c : cases) EXPECT_EQ(supplierCounterFromCode(c.code), c.counter) << c.code;
}

TEST(SupplierHeaderRules, FrameCaptionIsTheFirstAddressLine) {
    EXPECT_EQ(supplierFrameCaption("Tukku Oy  \r\nKatu 1\r\n00100 HKI"), "Tukku Oy");
    EXPECT_EQ(supplierFrameCaption("Tukku Oy"), "Tukku Oy");
    // A first line of blanks gives the default caption; the second line is not taken in its place.
    EXPECT_EQ(supplierFrameCaption("   \r\nKatu 1"), "Toimittaja");
    EXPECT_EQ(supplierFrameCaption(""), "Toimittaja");
}

// "Katu 1" with one break is 8 characters long, so caret 8 is the end and Down leaves, while caret
// 2 stays inside. With two breaks at the end Enter leaves from caret 3 too, since that rule looks
// at the text's end and not at the caret.
TEST(SupplierHeaderRules, WhenEnterAndDownLeaveATextBlock) {
    const struct {
        const char* text;
        int caret;
        bool enterLeaves;
        bool downLeaves;
    } cases[] = {
        {"", 0, true, true},
        {"Katu 1", 6, false, true},
        {"Katu 1\r\n", 8, false, true},
        {"Katu 1\r\n\r\n", 10, true, true},
        {"Katu 1\r\n\r\n", 3, true, false},
        {"Katu 1\r\n", 2, false, false},
        {"Katu 1\r\nHKI", 0, true, false},
        {"Katu 1\r\nHKI", 11, false, true},
        {"Katu 1\r\nHKI", 4, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(enterLeavesTextBlock(c.text, c.caret), c.enterLeaves) << c.text << "@" << c.caret;
        EXPECT_EQ(downLeavesTextBlock(c.text, c.caret), c.downLeaves) << c.text << "@" << c.caret;
    }
}

TEST(SupplierHeaderRules, TrailingLineBreaksAreCutOnLeaving) {
    EXPECT_EQ(withoutTrailingLineBreaks("Katu 1\r\n\r\n"), "Katu 1");
    EXPECT_EQ(withoutTrailingLineBreaks("Katu 1\r\nHKI"), "Katu 1\r\nHKI");
    EXPECT_EQ(withoutTrailingLineBreaks("\r\n"), "");
    // The text ends in a lone carriage return, so the whole break before it stays as well.
    EXPECT_EQ(withoutTrailingLineBreaks("Katu 1\r\n\r"), "Katu 1\r\n\r");
}

TEST(SupplierHeaderRules, AnnualDiscountShownAndLimited) {
    const struct {
        const char* typed;
        const char* shown;
        bool tooHigh;
    } cases[] = {{"100", "100.00", false}, {"12,5", "12.50", false},  {"12.5", "12.50", false},
                 {"", "0.00", false},      {"100.5", "100.50", true}, {"101", "101.00", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(annualDiscountShown(c.typed), c.shown) << c.typed;
        EXPECT_EQ(annualDiscountTooHigh(c.typed), c.tooHigh) << c.typed;
    }
}

TEST(SupplierHeaderRules, CompanionArgumentKeepsFixedWidthsWithSevenTabs) {
    testing_support::TestTill t;
    t->shopHeader1 = "Kauppa";
    t->shopHeader2 = "Katu 1";
    t->shopHeader3 = "00100 HKI";
    t->invoiceSettings.businessId = "1234567-8";
    t->invoiceSettings.phone = "09-123";
    t->invoiceSettings.fax = "";
    t->signIn.sellerName = "Maija";
    // The business id is filled with one blank to 10 characters, the phone with 14 to 20, the
    // empty fax is 20 blanks and the seller's name gets 20 to reach 25. The shop headers go in
    // unpadded.
    EXPECT_EQ(goodsInCompanionArgument(*t, "777"),
              "777\tKauppa\tKatu 1\t00100 HKI\t1234567-8 \t09-123" + std::string(14, ' ') + "\t" +
                  std::string(20, ' ') + "\tMaija" + std::string(20, ' '));
}

}  // namespace
}  // namespace goodsin
