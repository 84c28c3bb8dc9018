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
    EXPECT_EQ(range.prefix, "1234");
    EXPECT_EQ(range.usages, "");
    EXPECT_FALSE(range.cashWithdrawal);
    EXPECT_FALSE(range.domestic);
}

}  // namespace
}  // namespace cards
