/*
 * Builds small tables through add and checks where find and findLine land, then how add, replace
 * and remove leave the order. The rows go in as plain text, without any table file.
 */
#include "core/card_tables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace core {
namespace {

TEST(CardTableLines, BisectsTheKeysAndFindsTheLine) {
    CardTableLines ranges;
    // Keys of six characters, then the row's data.
    for (const char* row : {"400000VISA", "410000VISA ELECTRON", "450000", "5100  MASTERCARD",
                            "520000MASTERCARD", "670000MAESTRO"}) {
        ranges.add(row);
    }
    struct Case {
        std::string key;
        int16_t length;
        int selected;  // -1: not found
    };
    // "5100" is padded to "5100  " and meets row 3, "4100009" is cut to "410000", and the empty
    // key becomes six blanks that no row begins with. "460000" is probed against rows 2, 4 and 3
    // before low passes high.
    const std::vector<Case> cases = {
        {"400000", 6, 0},  {"410000", 6, 1},  {"450000", 6, 2},  {"5100", 6, 3},
        {"520000", 6, 4},  {"670000", 6, 5},  {"4100009", 6, 1}, {"399999", 6, -1},
        {"999999", 6, -1}, {"460000", 6, -1}, {"5100", 4, 3},    {"", 6, -1},
    };
    for (const Case& c : cases) {
        const std::optional<std::size_t> at = ranges.find(c.key, c.length);
        EXPECT_EQ(at.has_value(), c.selected >= 0) << c.key;
        EXPECT_EQ(at ? static_cast<int>(*at) : -1, c.selected) << c.key;
        EXPECT_EQ(ranges.findLine(c.key, c.length).has_value(), c.selected >= 0) << c.key;
    }
    EXPECT_EQ(ranges.findLine("5100", 4), "5100  MASTERCARD");
}

TEST(CardTableLines, AnEmptyTableFindsNothing) {
    const CardTableLines terms;
    EXPECT_FALSE(terms.find("1234", 4));
    EXPECT_FALSE(terms.findLine("1234", 4));
}

TEST(CardTableLines, ALineGoesAfterTheLinesThatSortBeforeItOrEqualToIt) {
    CardTableLines table;
    for (const char* line : {"30 C", "10 A", "20 B", "10 A", "05 Z"}) table.add(line);
    EXPECT_EQ(table.lines(), (std::vector<std::string>{"05 Z", "10 A", "10 A", "20 B", "30 C"}));
    // The line stays at position 1 although "11 X" sorts after the "10 A" that follows it, which
    // shows that replace does not sort again.
    table.replace(1, "11 X");
    table.remove(0);
    EXPECT_EQ(table.lines(), (std::vector<std::string>{"11 X", "10 A", "20 B", "30 C"}));
}

}  // namespace
}  // namespace core
