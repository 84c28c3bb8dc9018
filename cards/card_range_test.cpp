/*
 * Checks the column layout of a card range line in both directions: reading full and short lines,
 * writing over an existing line, fitting values that are too short or too long, and a round trip.
 * Expected lines are spelled out column by column, so a shifted constant shows up even if reading
 * and writing shift together.
 */
#include "cards/card_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/card_table_lines.h"
#include "tests/support/text_columns.h"

namespace cards {
namespace {

using testing_support::cardRangeLine;
using testing_support::padded;

TEST(CardRange, ReadsTheColumnsOfARangeLine) {
    struct Case {
        std::string line;
        std::string prefix;
        std::string name;
        std::string usages;
        bool cashWithdrawal;
        bool domestic;
    };
    // The cases cover both marks set, none set and only the domestic one, with two usages, one and
    // none. The prefix and the name are expected with their trailing blanks, the usages without.
    const std::vector<Case> cases = {
        {cardRangeLine("9248", "OSUUSPANKIN YHDISTELMAKORTTI", "13", true, true, "36", "", "LK"),
         "9248      ", padded("OSUUSPANKIN YHDISTELMAKORTTI", 35), "13", true, true},
        {cardRangeLine("4", "KANSAINVALINEN LUOTTOKORTTI", "3", false, false, "", "", "LK"),
         "4         ", padded("KANSAINVALINEN LUOTTOKORTTI", 35), "3", false, false},
        {cardRangeLine("9249", "KORTTI ILMAN KAYTTOJA", "", false, true), "9249      ",
         padded("KORTTI ILMAN KAYTTOJA", 35), "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CardRange range = readCardRange(c.line);
        EXPECT_EQ(range.prefix, c.prefix);
        EXPECT_EQ(range.name, c.name);
        EXPECT_EQ(range.usages, c.usages);
        EXPECT_EQ(range.cashWithdrawal, c.cashWithdrawal);
        EXPECT_EQ(range.domestic, c.domestic);
    }
}

TEST(CardRange, AShortLineHasNoMarks) {
    const CardRange range = readCardRange("1234");
    // The prefix comes back as the four characters there are; reading does not pad it to ten.
    EXPECT_EQ(range.prefix, "1234");
    EXPECT_EQ(range.usages, "");
    EXPECT_FALSE(range.cashWithdrawal);
    EXPECT_FALSE(range.domestic);
}

TEST(CardRange, WritesEachValueInItsColumnsAndKeepsTheConnectionCodes) {
    // Columns 53, 55 and 56-70 (the connection codes) are not the range's: they stay.
    const std::string before = std::string(52, '.') + "a.bc.de.fg" + std::string(8, '.');
    CardRange range;
    range.prefix = "9248";
    range.name = "OSUUSPANKKI";
    range.usages = "13";
    range.cashWithdrawal = true;
    range.domestic = true;
    const std::string expected =
        "9248      "
        "OSUUSPANKKI                        "
        "13    "
        "K"
        "a"
        "X"
        "bc.de.fg........";
    // Checks the expected text itself, so a miscounted blank above stops the test here instead of
    // looking like a writing error.
    ASSERT_EQ(expected.size(), 70u);
    EXPECT_EQ(writeCardRange(before, range), expected);

    // Cleared values must overwrite what the line held. Columns 46 to 54 become six blanks for the
    // usages, a blank mark, the untouched "a" of column 53 and a blank in place of the dot.
    range.cashWithdrawal = false;
    range.domestic = false;
    range.usages = "";
    EXPECT_EQ(writeCardRange(before, range).substr(45, 9),
              "      "
              " a ");
}

TEST(CardRange, WritesAShortLineOutToSeventyColumnsAndCutsLongValues) {
    CardRange range;
    range.prefix = "12345678901";
    range.name = std::string(40, 'N');
    range.usages = "1234567";
    const std::string written = writeCardRange("", range);
    // The values are cut to 10, 35 and 6 characters; the 19 blanks after them, the two unset marks
    // included, fill the line to 70.
    EXPECT_EQ(written, "1234567890" + std::string(35, 'N') + "123456" + std::string(19, ' '));
}

TEST(CardRange, AWrittenRangeReadsBack) {
    const std::string connections = cardRangeLine("1", "X", "", false, false, "36", "12", "LK");
    // The two marks always have opposite values, so a mix-up of their columns fails in both
    // rounds.
    for (const bool marks : {false, true}) {
        CardRange range;
        // The prefix and the name are given at full width because they read back with their
        // blanks; a bare "4026" would not compare equal.
        range.prefix = "4026      ";
        range.name = padded("VISA ELECTRON", 35);
        range.usages = "123";
        range.cashWithdrawal = marks;
        range.domestic = !marks;
        const std::string line = writeCardRange(connections, range);
        const CardRange back = readCardRange(line);
        EXPECT_EQ(back.prefix, range.prefix);
        EXPECT_EQ(back.name, range.name);
        EXPECT_EQ(back.usages, range.usages);
        EXPECT_EQ(back.cashWithdrawal, marks);
        EXPECT_EQ(back.domestic, !marks);
        EXPECT_EQ(line.substr(55), connections.substr(55));
    }
}

}  // namespace
}  // namespace cards
