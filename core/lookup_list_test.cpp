/*
 * Runs the search on a till's menu window lists, checking the returned bool together with the row
 * left selected, since callers get the position through the selection.
 */
#include "core/lookup_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu_window.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::TestTill;

TEST(FindInLookupList, BisectsTheKeysAndSelectsTheRowFound) {
    TestTill t;
    ui::ListBox& ranges = menuWindow(*t).L[1];
    // Keys of six characters, then the row's data.
    for (const char* row : {"400000VISA", "410000VISA ELECTRON", "450000", "5100  MASTERCARD",
                            "520000MASTERCARD", "670000MAESTRO"}) {
        ranges.addItem(row);
    }
    struct Case {
        std::string key;
        int16_t length;
        int selected;  // -1: not found
    };
    // "4100009" is cut to "410000" and hits row 1. "460000" probes rows 2, 4 and 3, then the
    // bounds cross and it misses.
    const std::vector<Case> cases = {
        {"400000", 6, 0},  {"410000", 6, 1},  {"450000", 6, 2},  {"5100", 6, 3},
        {"520000", 6, 4},  {"670000", 6, 5},  {"4100009", 6, 1}, {"399999", 6, -1},
        {"999999", 6, -1}, {"460000", 6, -1}, {"5100", 4, 3},    {"", 6, -1},
    };
    for (const Case& c : cases) {
        // A row is selected beforehand, so a miss must clear it.
        ranges.setListIndex(2);
        EXPECT_EQ(findInLookupList(*t, c.key, c.length, 1), c.selected >= 0) << c.key;
        EXPECT_EQ(ranges.listIndex(), c.selected) << c.key;
    }
}

TEST(FindInLookupList, AnEmptyListOrNoSuchListFindsNothing) {
    TestTill t;
    // List 2 has no rows, so the upper bound starts at -1.
    EXPECT_FALSE(findInLookupList(*t, "1234", 4, 2));
    EXPECT_FALSE(findInLookupList(*t, "1234", 4, 9));
    EXPECT_FALSE(findInLookupList(*t, "1234", 4, -1));
}

}  // namespace
}  // namespace core
