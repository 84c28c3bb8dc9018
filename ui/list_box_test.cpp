// List boxes as lists and as hidden tables: sorted and insertion order with their item data,
// the current row across additions and removals, the keys, and the combo box's text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

using namespace platform::literals;

// Offers an unsorted list, a sorted one and a combo box. The clicks counter listens to sortedList
// alone, so moves in the other two never show in it.
class ListWindow : public Form {
  public:
    explicit ListWindow(Application& app) : Form(app, "lists") {
        sortedList.onClick = [this] { ++clicks; };
    }
    ListBox plain{*this, "plain"};
    ListBox sortedList{*this, "sortedList"};
    ComboBox combo{*this, "combo"};
    int clicks = 0;

  protected:
    void design() override {
        // Done in design, before a test adds rows, because sorting has to be chosen while the list
        // is empty.
        sortedList.setSorted(true);
        sortedList.setFontSize(9.75);
        // The height is 1410, of which 60 goes to the borders and 1350 to five rows of 270. Tests
        // of paging and scrolling depend on this, so one of them asserts visibleRows() first.
        sortedList.setHeight(5 * 270 + 60);  // five rows in view
    }
};

std::vector<std::string> rowsOf(const ListControl& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.listCount(); ++i) rows.push_back(list.list(i));
    return rows;
}

// gtest builds a new fixture for each test, so rows and counters start afresh. ui has to precede
// window, which refers to a form owned by ui.app.
class ListBoxTest : public ::testing::Test {
  protected:
    ListBoxTest() : window(ui.app.form<ListWindow>()) { window.show(); }
    HeadlessUi ui;
    ListWindow& window;
};

TEST_F(ListBoxTest, SortedAndInsertionOrderKeepTheirItemData) {
    const std::vector<std::string> texts = {"Tuote", "omena", "Banaani", "appelsiini"};
    for (ListBox* list : {&window.plain, &window.sortedList}) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            list->addItem(texts[i]);
            // newIndex() tells where the row really went; in the sorted list that is often not i,
            // and using i would put the data on another row. The last text, "appelsiini", gets 30
            // and takes it to the top.
            list->setItemData(list->newIndex(), static_cast<int32_t>(i) * 10);
        }
    }
    EXPECT_EQ(rowsOf(window.plain), texts);
    EXPECT_EQ(rowsOf(window.sortedList),
              (std::vector<std::string>{"appelsiini", "Banaani", "omena", "Tuote"}));
    // The item data travelled with the rows.
    EXPECT_EQ(window.sortedList.itemData(0), 30);
    EXPECT_EQ(window.sortedList.itemData(3), 0);
    EXPECT_EQ(window.plain.itemData(3), 30);
    // An explicit position is honoured even in a sorted list.
    window.sortedList.addItem("zzz", 0);
    EXPECT_EQ(window.sortedList.list(0), "zzz");
}

TEST_F(ListBoxTest, SortedOrderIsFinnishAndCaseInsensitive) {
    const std::string nbspRow = "Abc\u00a0x"_w;
    for (const std::string& row : {"Öljy"_w, "äiti"_w, std::string("zeta"), "Åland"_w, nbspRow,
                                   std::string("abcd"), std::string("ABC"), std::string("abc")}) {
        window.sortedList.addItem(row);
    }
    // Å, Ä, Ö after Z; the no-break space sorts as a blank, before the letters; rows equal but
    // for case keep their order of arrival.
    EXPECT_EQ(rowsOf(window.sortedList),
              (std::vector<std::string>{"ABC", "abc", nbspRow, "abcd", "zeta", "Åland"_w, "äiti"_w,
                                        "Öljy"_w}));
}

TEST_F(ListBoxTest, TheCurrentRowStaysOnItsItem) {
    ListBox& list = window.plain;
    for (const char* row : {"a", "b", "c", "d"}) list.addItem(row);
    list.setListIndex(2);
    // Inserting at 0 pushes the current row from 2 to 3, and the item under it stays "c".
    list.addItem("first", 0);
    EXPECT_EQ(list.listIndex(), 3);
    EXPECT_EQ(list.text(), "c");
    list.removeItem(0);
    EXPECT_EQ(list.text(), "c");
    list.removeItem(2);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.list(list.listIndex()), "") << "List(-1) of nothing chosen is empty";
    // Three rows remain, "a", "b" and "d", so 2 is the highest index allowed.
    EXPECT_THROW(list.setListIndex(3), std::out_of_range);
    list.setListIndex(0);
    list.clear();
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.newIndex(), -1);
}

TEST_F(ListBoxTest, AFillingAddsAsAddItemAndTellsTheWindowSystemOnce) {
    for (ListBox* list : {&window.plain, &window.sortedList}) {
        for (const char* row : {"b", "d"}) list->addItem(row);
        // Both lists get "d" as their current row, but only the sorted one adds to clicks, hence
        // the single click expected at the end.
        list->setListIndex(1);
    }
    const std::vector<std::string> added = {"e", "a", "c"};
    ui.backend.recordNotifications(true);
    // Clears the record after the setup, so that the notifications compared below come from the
    // fillings alone.
    ui.backend.clearNotifications();
    for (ListBox* list : {&window.plain, &window.sortedList}) {
        const std::size_t toldBefore = ui.backend.notifications().size();
        // Filling reports from its destructor. The one notification therefore comes when rows goes
        // out of scope at the end of the pass, after the check inside the loop.
        ListControl::Filling rows(*list);
        for (const std::string& row : added) rows.add(row);
        EXPECT_EQ(ui.backend.notifications().size(), toldBefore) << "nothing told while filling";
    }
    EXPECT_EQ(ui.backend.notifications(),
              (std::vector<std::string>{"changed plain.List", "changed sortedList.List"}));
    EXPECT_EQ(rowsOf(window.plain), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
    EXPECT_EQ(window.plain.newIndex(), 4);
    EXPECT_EQ(window.plain.text(), "d");
    EXPECT_EQ(rowsOf(window.sortedList), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // Starting from "b", "d", the additions go to 2 ("e"), 0 ("a") and 2 ("c"). The last two land
    // at or before the current row, moving it from 1 to 2 and then to 3, still on "d".
    EXPECT_EQ(window.sortedList.newIndex(), 2);
    EXPECT_EQ(window.sortedList.text(), "d");
    EXPECT_EQ(window.clicks, 1) << "only the setListIndex above";
}

TEST_F(ListBoxTest, KeysMoveTheRowFireClickAndKeepItInView) {
    ListBox& list = window.sortedList;
    // The leading zero makes text order equal number order; without it "row 10" would sort before
    // "row 2" and the indexes below would not match.
    for (int i = 0; i < 20; ++i)
        list.addItem("row " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    ASSERT_EQ(list.visibleRows(), 5);
    list.setFocus();
    ui.pressKey(kKeyDown);
    EXPECT_EQ(list.listIndex(), 0) << "Down with no row chosen takes the first";
    // A page key moves one row less than the five in view, so row 0 leads to row 4.
    ui.pressKey(kKeyPageDown);
    EXPECT_EQ(list.listIndex(), 4);
    ui.pressKey(kKeyDown);
    EXPECT_EQ(list.listIndex(), 5);
    EXPECT_EQ(list.topIndex(), 1);
    // The last row is 19, and 19 - 5 + 1 = 15 becomes the first row in view.
    ui.pressKey(kKeyEnd);
    EXPECT_EQ(list.listIndex(), 19);
    EXPECT_EQ(list.topIndex(), 15);
    // Four keys have moved the row by now, each with one Click: Down, Page Down, Down and End.
    const int clicksAtEnd = window.clicks;
    ui.pressKey(kKeyDown);  // already at the end: nothing moves, no Click
    EXPECT_EQ(window.clicks, clicksAtEnd);
    EXPECT_EQ(clicksAtEnd, 4);
    ui.pressKey(kKeyHome);
    EXPECT_EQ(list.topIndex(), 0);
}

TEST_F(ListBoxTest, ATypedCharacterJumpsToTheNextRowStartingWithItUnlessSwallowed) {
    ListBox& list = window.plain;
    for (const char* row : {"apu", "banaani", "Bussi", "cee"}) list.addItem(row);
    list.setFocus();
    // The search begins after the current row. The first "b" finds "banaani", the second "Bussi"
    // despite its capital, and the third passes "cee" and "apu" before reaching "banaani" again.
    ui.typeText("b");
    EXPECT_EQ(list.listIndex(), 1);
    ui.typeText("b");
    EXPECT_EQ(list.listIndex(), 2);
    ui.typeText("b");
    EXPECT_EQ(list.listIndex(), 1) << "wraps round";
    list.onKeyPress = [](int& c) { c = 0; };
    ui.typeText("c");
    EXPECT_EQ(list.listIndex(), 1);
}

TEST_F(ListBoxTest, MouseClicksFireClickEvenOnTheCurrentRow) {
    ListBox& list = window.sortedList;
    list.addItem("a");
    list.addItem("b");
    ASSERT_TRUE(ui.clickItem(list, 1));
    // The row is already current here. Setting ListIndex to the same row would be silent, but a
    // choice by the user still fires Click.
    ASSERT_TRUE(ui.clickItem(list, 1));
    EXPECT_EQ(window.clicks, 2);
    // The list has rows 0 and 1 only, so a click on row 2 hits nothing.
    EXPECT_FALSE(ui.clickItem(list, 2));
}

// Row 0 is toggled on and off again and row 2 only on. Row 0 was clicked last and is the current
// row, yet it is not marked.
TEST_F(ListBoxTest, MultiSelectionMarksRowsApartFromTheCurrentRow) {
    ListBox& list = window.plain;
    list.setMultiSelect(kMultiSelectSimple);
    for (const char* row : {"a", "b", "c"}) list.addItem(row);
    ui.clickItem(list, 0);
    ui.clickItem(list, 2);
    ui.clickItem(list, 0);
    EXPECT_FALSE(list.selected(0));
    EXPECT_TRUE(list.selected(2));
    EXPECT_EQ(list.selCount(), 1);
}

TEST_F(ListBoxTest, ComboTextFollowsTheChosenRowAndTypingFiresChange) {
    ComboBox& combo = window.combo;
    int changes = 0;
    int clicks = 0;
    combo.onChange = [&] { ++changes; };
    combo.onClick = [&] { ++clicks; };
    for (const std::string& row : {std::string("Kesken"), "Päätetty"_w}) combo.addItem(row);
    // Choosing a row from code fires Click but not Change, although the text changes with it.
    combo.setListIndex(1);
    EXPECT_EQ(combo.text(), "Päätetty"_w);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0);
    combo.setFocus();
    ui.pressKey(kKeyUp);
    EXPECT_EQ(combo.text(), "Kesken");
    ui.typeText("X");  // the row's text was selected: typing replaces it
    EXPECT_EQ(combo.text(), "X");
    EXPECT_EQ(changes, 1);
    combo.setText("Kesken");
    // A text equal to a row's makes that row current, and does so without a Click, as the next
    // check shows.
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(clicks, 2) << "only the Up key chose a row after the first";

    // In this style a text that no row has is refused with an exception.
    combo.setStyle(kComboDropDownList);
    EXPECT_THROW(combo.setText("x"), std::logic_error);
}

}  // namespace
}  // namespace ui
