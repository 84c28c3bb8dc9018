/*
 * Checks the record range openSearchList sets for each kind and the number of rows the opened list
 * then shows, using data files written to a temporary folder. A test fills a RegisterDataSet,
 * writes it and runs manageDataFiles before it asks for a range or a list. range() is given
 * lower-case kinds, which open no window; listed() is given upper-case kinds and closes the modal
 * window from a callback.
 */
#include "search/open_search_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/record_files.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace search {
namespace {

using testing_support::RegisterDataSet;
using testing_support::TestTill;

class SearchRangeTest : public ::testing::Test {
  protected:
    void open() {
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
    }
    // The range a lower-case kind sets; it shows no window.
    std::pair<int32_t, int32_t> range(const std::string& kind) {
        // No case expects -7, so a kind that left the fields untouched would fail instead of
        // passing on the previous call's range.
        t->search.searchRangeFirst = t->search.searchRangeLast = -7;
        openSearchList(*t, kind);
        return {t->search.searchRangeFirst, t->search.searchRangeLast};
    }
    // How many rows the whole register lists.
    int listed(const std::string& kind) {
        int count = -1;
        // openSearchList returns only after the window has closed, so the counting and the closing
        // are registered beforehand. If no window opens, count stays -1.
        t.driver.whenModal("cfhae", [&] {
            count = searchWindow(*t).haen.listCount();
            searchWindow(*t).poistun();
        });
        // A text left here would turn the upper-case kind into its lower case and list only the
        // filtered rows.
        t->search.searchFieldText.clear();
        openSearchList(*t, kind);
        return count;
    }

    TestTill t;
    RegisterDataSet data;
};

TEST_F(SearchRangeTest, PersonsComeFirstInTheIndexAndProductsAfterThem) {
    data.product("B1", "TOINEN").alertLimit = 1;
    data.person("ABC", "ANNA");
    data.product("A1", "ENSIMMAINEN").alertLimit = 1;
    data.person("DEF", "DAVID");
    data.write(t.folder->path());
    // An entry whose item record is not there is passed over.
    core::IndexEntryRecord stray;
    stray.key = "Z9";
    stray.recordNumber = 77;
    // The stray entry follows the two persons and two products as entry 5, so the product range
    // becomes 3 to 5 while the list still shows 2 rows.
    testing_support::writeBytes(
        t.folder->file("DALMO.001"),
        testing_support::readBytes(t.folder->file("DALMO.001")) + testing_support::bytesOf(stray));
    core::manageDataFiles(*t, 0);
    EXPECT_EQ(range("t"), std::make_pair(3, 5));
    EXPECT_EQ(range("m"), std::make_pair(1, 2));
    EXPECT_EQ(listed("T"), 2);
    EXPECT_EQ(listed("M"), 2);
}

TEST_F(SearchRangeTest, ADataSetWithoutProductsOrPersonsOpensEmptyLists) {
    data.person("ABC", "ANNA");
    open();
    // Products would start after person entry 1, at 2, but the last entry is 1: a first above the
    // last is an empty range.
    EXPECT_EQ(range("t"), std::make_pair(2, 1));
    EXPECT_EQ(listed("T"), 0);
    EXPECT_EQ(range("m"), std::make_pair(1, 1));

    RegisterDataSet productsOnly;
    productsOnly.product("100", "VASARA").alertLimit = 1;
    productsOnly.write(t.folder->path());
    core::manageDataFiles(*t, 0);
    EXPECT_EQ(range("m"), std::make_pair(1, 0));
    EXPECT_EQ(listed("M"), 0);
}

TEST_F(SearchRangeTest, AKeyKindSpansItsTypeFromTheHeaderKeyAndNUsesTheSuppliers) {
    data.key("A*");
    data.key("AMEIKALAINEN");
    data.key("ANIEMI");
    data.key("H*");
    data.key("HTUKKU");
    data.key("R*");
    open();
    // DALMO.006: A* AMEIKALAINEN ANIEMI H* HTUKKU R*
    EXPECT_EQ(range("a"), std::make_pair(1, 3));
    EXPECT_EQ(range("h"), std::make_pair(4, 5));
    EXPECT_EQ(range("n"), std::make_pair(4, 5));
    EXPECT_EQ(range("r"), std::make_pair(6, 6));
    // Without G keys the range is empty at the place where they would sort, just before H* at 4.
    EXPECT_EQ(range("g"), std::make_pair(4, 3));
    EXPECT_EQ(range("k"), std::make_pair(0, 0));
    EXPECT_EQ(range("x"), std::make_pair(0, 0));
    EXPECT_EQ(listed("A"), 3);
    EXPECT_EQ(listed("G"), 0);
    EXPECT_EQ(listed("E"), 0);
}

}  // namespace
}  // namespace search
