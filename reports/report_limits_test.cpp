/*
 * Drives the limit boxes of the report window through a test till and checks that the ticks, the
 * ordered list of chosen keys, the summary rows and the drawn picture agree. The fixture writes a
 * small register to disk, takes it into use and shows the windows; the tests then press keys,
 * answer modal lists and dialogs through the driver and read the state back. Item boxes are backed
 * by keys in limitSelection, while box 9 stands for row conditions or a voucher, depending on
 * rowDetailMode.
 */
#include "reports/engine/report_limits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "reports/voucher_chooser.h"
#include "search/open_search_list.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"
#include "ui/application.h"
#include "ui/key_codes.h"

namespace reports {
namespace {

using namespace platform::literals;
using engine::emptyLimitSelection;
using engine::kItemLimitBoxes;
using engine::limitBoxLetter;
using engine::limitBoxOfLetter;
using engine::limitKey;
using engine::rlux;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_support::kSingleRuleRow;

// A seller key has ten bytes of value 1 between its letter and the code. None of them is zero, so
// the key stays whole when it is passed on through c_str().
const std::string kSeller = "M" + std::string(10, '\x01') + "ABC";
// A whole number is a day; the journal records below add a fraction to place themselves within it.
constexpr double kDay = 45000;

std::vector<std::string> rowsOf(const ui::ListBox& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.listCount(); ++row) rows.push_back(list.list(row));
    return rows;
}

std::string pad(const std::string& text, std::size_t width) {
    return core::fittedLine(text, width);
}

// Customers VIRTANEN (1) and KOSKINEN (2), product group RAUTA (3); products 100 VASARA and 200
// NAULA; the seller ABC.
class LimitsTest : public testing::Test {
  protected:
    LimitsTest() {
        testing_support::RegisterDataSet data;
        data.person("ABC", "ANNA AHO");
        for (const auto& [code, name] : {std::pair<const char*, const char*>{"100", "VASARA"},
                                         {"200", "NAULA"},
                                         {"ABCDEFGH", "PITKA"}}) {
            data.product(code, name).alertLimit = 1;
        }
        // The order matters: the tests rely on A000001, A000002 and R000003, the record numbers
        // these three get in turn.
        data.key("AVIRTANEN");
        data.key("AKOSKINEN");
        data.key("RRAUTA");
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        // The hook notes the kind and still opens the real list, so a test can check both which
        // list was asked for and what choosing in it does.
        t.hooks.openSearchList = [this](core::Till& till, std::string_view kind) {
            opened.emplace_back(kind);
            search::openSearchList(till, kind);
        };
        t->currentModule = '3';
        t->shopHeader1 = "KAUPPA";
        // The summary cuts product codes to this length, so ABCDEFGH appears as ABC until a test
        // raises it.
        t->controlRecord.longestCodeLength = 3;
        core::mainWindow(*t).show();
        window().show();
        window().akoodi3.setText("MYYNTI");
        for (int box = 0; box <= 9; ++box) window().pvc[box].setEnabled(true);
        window().rapkuitti(*t);
    }

    ReportWindow& window() { return reportWindow(*t); }
    std::vector<std::string> summary() { return rowsOf(window().raplista); }
    // The header takes nine rows, so the blocks begin at row 9. The summary must have at least
    // those nine, which rapkuitti in the constructor provides.
    std::vector<std::string> blockShown() {
        const std::vector<std::string> all = summary();
        return {all.begin() + 9, all.end()};
    }
    const std::vector<std::string>& keys() { return t->reportEngine.limitSelection.keys(); }
    // Picture1 shows the summary (a picture keeps no empty lines at its end).
    void expectSummaryDrawn() {
        std::vector<std::string> lines = summary();
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        std::vector<std::string> drawn = window().Picture1.lines();
        while (!drawn.empty() && drawn.back().empty()) drawn.pop_back();
        EXPECT_EQ(drawn, lines);
    }

    testing_support::TestTill t;
    std::vector<std::string> opened;
};

TEST(LimitSelectionTest, KeysKeepTheOrderOfChoosingAndAreChosenOnce) {
    EXPECT_EQ(limitKey('A', 42), "A000042");
    testing_support::TestTill t;
    engine::LimitSelection& chosen = t->reportEngine.limitSelection;
    // TB2 comes twice and is kept once, at its first place. Removing a key that was not chosen
    // changes nothing, while removing TB2 and adding it again moves it to the end.
    for (const char* key : {"TB2", "A000042", "TB2", kSeller.c_str()}) chosen.add(key);
    chosen.remove("R000001");
    EXPECT_THAT(chosen.keys(), ElementsAre("TB2", "A000042", kSeller));
    chosen.remove("TB2");
    chosen.add("TB2");
    EXPECT_THAT(chosen.keys(), ElementsAre("A000042", kSeller, "TB2"));
    EXPECT_EQ(rlux(*t, "A000042"), "X");
    EXPECT_EQ(rlux(*t, "A000043"), " ");
    // Letter and box must be inverses for every item box, since a key read back from a file has
    // just its letter to find its box by. A letter without a box gives -1.
    for (int box = 0; box < kItemLimitBoxes; ++box) {
        EXPECT_EQ(limitBoxOfLetter(limitBoxLetter(box)), box);
    }
    EXPECT_EQ(limitBoxOfLetter('X'), -1);
}

TEST_F(LimitsTest, SummaryHeaderAndBlocksLineByLine) {
    t->shopHeader2 = "KATU 1";
    t->shopHeader3 = "   ";
    window().rapkuitti(*t);
    EXPECT_THAT(summary(),
                ElementsAre(core::centreReceiptLine("KAUPPA"), core::centreReceiptLine("KATU 1"),
                            std::string(38, ' '), kSingleRuleRow, " RAPORTTI : MYYNTI",
                            kSingleRuleRow, "", "", ""));
    // Without the second shop line the report name moves up from row 4 to row 3, yet the header is
    // filled up with empty rows to nine. A shop line of spaces does not count as empty and keeps
    // its row.
    t->shopHeader2 = "";
    window().rapkuitti(*t);
    ASSERT_EQ(summary().size(), 9u);
    EXPECT_EQ(summary()[3], " RAPORTTI : MYYNTI");
    EXPECT_EQ(summary()[5], "");

    // The keys are added out of box order. Blocks follow the order of the rapyht calls, while the
    // rows within a block keep the order of choosing: customers 2, 99 and 1, and product ABCDEFGH
    // before 100.
    for (const char* key : {"A000002", "TABCDEFGH", "A000099", "T100", "A000001", "R000003"})
        t->reportEngine.limitSelection.add(key);
    t->reportEngine.limitSelection.add(kSeller);
    for (const int box : {0, 1, 3, 5}) window().setLimitBoxQuietly(box, ui::kChecked);
    for (const int box : {0, 1, 2, 3, 5}) window().rapyht(*t, static_cast<int16_t>(box));
    // Code and name of a product share 36 characters after the leading space, so the row is 37
    // wide like the others, where a name of 25 follows 12 columns.
    const std::string product = " " + pad("100 VASARA", 36);
    EXPECT_THAT(blockShown(),
                ElementsAreArray(std::vector<std::string>{
                    " RAJAUKSENA ON SEURAAVAT MYYJÄT"_w, kSingleRuleRow,
                    " ABC" + std::string(8, ' ') + pad("ANNA AHO", 25), "",
                    " RAJAUKSENA ON SEURAAVAT ASIAKKAAT", kSingleRuleRow,
                    " 000002     " + pad("KOSKINEN", 25),
                    // A key whose record is gone keeps its number, with no name.
                    " 000099     " + std::string(25, ' '), " 000001     " + pad("VIRTANEN", 25), "",
                    " RAJAUKSENA ON SEURAAVAT TUOTERYHMÄT"_w, kSingleRuleRow,
                    " 000003     " + pad("RAUTA", 25), "", " RAJAUKSENA ON SEURAAVAT TUOTTEET",
                    kSingleRuleRow, " " + pad("ABC PITKA", 36), product, ""}));
    // Box 2 was not ticked: no block. 99 cuts back to the header alone.
    window().rapyht(*t, 99);
    EXPECT_EQ(summary().size(), 9u);

    // The product codes are cut to the longest code in use, held between 0 and 13.
    for (const auto& [longest, line] :
         std::vector<std::pair<int16_t, std::string>>{{6, " " + pad("ABCDEF PITKA", 36)},
                                                      {40, " " + pad("ABCDEFGH      PITKA", 36)},
                                                      {-2, " " + pad(" PITKA", 36)}}) {
        t->controlRecord.longestCodeLength = longest;
        window().rapyht(*t, 99);
        window().rapyht(*t, 5);
        // Row 11 is the first product, after nine header rows, the block title and its rule.
        // Length 40 is held to 13, which pads the eight-character code with five spaces before the
        // separating one; -2 is held to 0 and leaves the name alone.
        EXPECT_EQ(summary()[11], line) << longest;
    }

    // Box 9: the row conditions that are not blank, or the chosen voucher; no empty line after.
    window().setLimitBoxQuietly(9, ui::kChecked);
    auto& dialog = t.app.form<RowConditionsDialog>(*t);
    dialog.kysytxt[kRowSearchText].setText("VASARA");
    dialog.kysytxt[kRowMaximum].setText("100");
    // The mode decides what box 9 lists: in mode 2 the filled conditions, here without the empty
    // minimum, and in mode 4 the voucher of the selected row.
    t->reports.rowDetailMode = 2;
    window().rapyht(*t, 99);
    window().rapyht(*t, 9);
    EXPECT_THAT(blockShown(), ElementsAre(" RAJAUKSENA ON SEURAAVAT RIVITIEDOT", kSingleRuleRow,
                                          " Hakuteksti:  VASARA", " Summa(max):  100"));
    t->reports.rowDetailMode = 4;
    auto& chooser = t.app.form<VoucherChooser>(*t);
    chooser.List1.addItem(voucherRow("000123", 456, 459));
    chooser.List1.setListIndex(0);
    window().rapyht(*t, 99);
    window().rapyht(*t, 9);
    EXPECT_THAT(blockShown(), ElementsAre(" RAJAUKSENA ON SEURAAVAT RIVITIEDOT", kSingleRuleRow,
                                          " Valittu tosite : M000123"));
    window().rapnayta(*t);
    expectSummaryDrawn();
}

TEST_F(LimitsTest, ABoxGettingTheFocusUnticksTheBoxesWithNothingChosen) {
    // Box 1 alone has a key behind its tick, so focusing it must clear 0 and 5 and leave 1. The
    // old search text and the disabled akoodi3 are there to show that the same focus event resets
    // both.
    t->reportEngine.limitSelection.add("A000001");
    for (const int box : {0, 1, 5}) window().setLimitBoxQuietly(box, ui::kChecked);
    t->search.searchFieldText = "VANHA";
    window().akoodi3.setEnabled(false);
    window().pvc[1].setFocus();
    EXPECT_EQ(window().pvc[0].value(), ui::kUnchecked);
    EXPECT_EQ(window().pvc[5].value(), ui::kUnchecked);
    EXPECT_EQ(window().pvc[1].value(), ui::kChecked);
    EXPECT_TRUE(window().akoodi3.enabled());
    EXPECT_EQ(t->search.searchFieldText, "");
    EXPECT_EQ(t->lastFieldHelp, 40);
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
    EXPECT_EQ(blockShown().at(0), " RAJAUKSENA ON SEURAAVAT ASIAKKAAT");
    expectSummaryDrawn();
    // Another box: the summary cut back to the header, since box 7 is not ticked.
    window().pvc[7].setFocus();
    EXPECT_EQ(summary().size(), 9u);
}

TEST_F(LimitsTest, BoxKeys) {
    struct Case {
        const char* what;
        int box;
        int key;
        int shift;
        int value;  // the box afterwards
        const char* focus;
        const char* opened;  // the search list opened for this kind
    };
    // Enter follows the window's own order and not the next index: 0 leads to 5 and 6 to 9. A key
    // that ticks an item box moves the focus on to haku, while box 9 has no search field and keeps
    // it.
    for (const Case& c : {
             Case{"Enter walks on", 0, ui::kKeyReturn, 0, 0, "pvc(5)", ""},
             Case{"Enter after box 6", 6, ui::kKeyReturn, 0, 0, "pvc(9)", ""},
             Case{"Up does nothing", 1, ui::kKeyUp, 0, 0, "pvc(1)", ""},
             Case{"Space ticks and goes to the search field", 1, ui::kKeySpace, 0, 1, "haku", ""},
             Case{"Down toggles too", 3, ui::kKeyDown, 0, 1, "haku", ""},
             Case{"a letter toggles too", 4, 'A', 0, 1, "haku", ""},
             Case{"< opens the list", 5, 60, 0, 0, "pvc(5)", "T"},
             Case{"> with Shift: passive items too", 1, 62, 1, 0, "pvc(1)", "A"},
             Case{"<> on box 9 toggles", 9, 226, 0, 1, "pvc(9)", ""},
         }) {
        SCOPED_TRACE(c.what);
        opened.clear();
        // The closing Escape is arranged before the key is pressed, because the list opens and
        // closes inside pressKey.
        t.driver.whenModal("cfhae", [&] { t.driver.pressKey(ui::kKeyEscape); });
        window().pvc[c.box].setFocus();
        t.driver.pressKey(c.key, c.shift);
        EXPECT_EQ(window().pvc[c.box].value(), c.value);
        if (*c.opened != '\0') {
            EXPECT_THAT(opened, ElementsAre(c.opened));
            EXPECT_EQ(t->search.searchShiftState, c.shift);
            // Nothing was chosen: the focus back on the box unticked it.
            EXPECT_EQ(window().Nuoli[0].top(), window().pvc[c.box].top() - 35);
        } else {
            EXPECT_TRUE(opened.empty());
        }
        EXPECT_EQ(t.driver.focusedName(), c.focus);
        if (std::string(c.focus) == "haku") {
            EXPECT_TRUE(window().haku.visible());
            EXPECT_TRUE(window().Nuoli[0].visible());
            // The one search field moves to the box it serves, 35 above the box's top, and
            // limitListClaimedBy names that box. Escape gives the focus back and hides the arrow;
            // the tick is then cleared so that no case leaves its box ticked.
            EXPECT_EQ(window().haku.top(), window().pvc[c.box].top() - 35);
            EXPECT_EQ(search::limitListClaimedBy(*t), c.box);
            EXPECT_EQ(t->lastFieldHelp, 130);
            t.driver.pressKey(ui::kKeyEscape);
            EXPECT_EQ(t.driver.focusedName(), "pvc(" + std::to_string(c.box) + ")");
            EXPECT_FALSE(window().Nuoli[0].visible());
            window().setLimitBoxQuietly(c.box, ui::kUnchecked);
        }
    }
    // Enter on the last box runs the report.
    bool ran = false;
    t.hooks.runReport = [&](core::Till&) { ran = true; };
    window().pvc[9].setFocus();
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_TRUE(ran);
}

TEST_F(LimitsTest, TheLimitListChoosesAndTheFocusBackShowsTheBlock) {
    window().pvc[5].setFocus();
    // Down and Space choose the second product and Escape closes the list. The focus coming back
    // leaves box 5 ticked with its block shown, though no key press ticked the box itself.
    t.driver.whenModal("cfhae", [&] {
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeySpace);
        t.driver.pressKey(ui::kKeyEscape);
    });
    t.driver.pressKey(60);
    EXPECT_THAT(keys(), ElementsAre("T200"));
    EXPECT_EQ(t.driver.focusedName(), "pvc(5)");
    EXPECT_EQ(window().pvc[5].value(), ui::kChecked);
    EXPECT_THAT(blockShown(), ElementsAre(" RAJAUKSENA ON SEURAAVAT TUOTTEET", kSingleRuleRow,
                                          " " + pad("200 NAULA", 36), ""));
    // While the list serves a box, clicks wait.
    t.driver.whenModal("cfhae", [&] {
        // Ticking an item box would otherwise open haku. The open list still belongs to box 5, and
        // the focus is there again once it closes.
        window().pvc[1].setValue(ui::kChecked);
        EXPECT_FALSE(window().haku.visible());
        t.driver.pressKey(ui::kKeyEscape);
    });
    t.driver.pressKey(62);
    EXPECT_EQ(t.driver.focusedName(), "pvc(5)");
}

TEST_F(LimitsTest, TheSearchFieldTogglesTypedItems) {
    struct Case {
        int box;
        const char* typed;
        std::vector<std::string> chosen;
        const char* left;  // in the field afterwards
        const char* focus;
    };
    // The cases run on one window and build on each other: chosen holds the keys so far across the
    // boxes. Typing a name already chosen removes it, as the second VIRTANEN does with A000001. A
    // match empties the field, and letter case does not matter.
    const std::vector<Case> cases = {
        {1, "virtanen\r", {"A000001"}, "", "haku"},
        {1, "KOSKINEN\r", {"A000001", "A000002"}, "", "haku"},
        {1, "VIRTANEN\r", {"A000002"}, "", "haku"},
        {1, "EIOLE\r", {"A000002"}, "EIOLE", "haku"},
        // A code not found stays for mending: what follows is added to it.
        {1, "KOS,KI;NEN", {"A000002"}, "EIOLEKOSKINEN", "haku"},
        {3, "RAUTA\r", {"A000002", "R000003"}, "", "haku"},
        {5, "100\r", {"A000002", "R000003", "T100"}, "", "haku"},
        {5, "999\r", {"A000002", "R000003", "T100"}, "999", "haku"},
        // Sellers are no keys of the key index.
        {0, "ABC\r", {"A000002", "R000003", "T100"}, "ABC", "haku"},
        {5, "\r", {"A000002", "R000003", "T100"}, "", "pvc(5)"},
    };
    int box = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.box != box) {
            box = c.box;
            window().pvc[box].setFocus();
            // A box that still has keys keeps its tick when focused, so a single Space would
            // untick it and not open haku. Unticking first makes the second Space a ticking one.
            // The chosen keys survive this, as T100 does when the last case returns to box 5.
            if (window().pvc[box].value() != ui::kUnchecked) t.driver.pressKey(ui::kKeySpace);
            t.driver.pressKey(ui::kKeySpace);
            ASSERT_EQ(t.driver.focusedName(), "haku");
        }
        // Comma and semicolon are dropped while typing, so KOS,KI;NEN arrives as KOSKINEN, and
        // without \r nothing is looked up.
        t.driver.typeText(c.typed);
        EXPECT_EQ(keys(), c.chosen);
        EXPECT_EQ(platform::trim(window().haku.text()), c.left);
        EXPECT_EQ(t.driver.focusedName(), c.focus);
    }
    // The field shows the block of its letter.
    window().pvc[5].setFocus();
    t.driver.pressKey(ui::kKeySpace);
    t.driver.pressKey(ui::kKeySpace);
    ASSERT_EQ(t.driver.focusedName(), "haku");
    EXPECT_THAT(blockShown(), ElementsAre(" RAJAUKSENA ON SEURAAVAT TUOTTEET", kSingleRuleRow,
                                          " " + pad("100 VASARA", 36), ""));
    // A search key opens the list for the field's letter with its text.
    t.driver.typeText("2");
    // The open field claims the list for box 5 before the list is shown, and its text goes along
    // as searchFieldText. Closing the list returns to the box, not to haku.
    EXPECT_EQ(search::limitListClaimedBy(*t), 5);
    t.driver.whenModal("cfhae", [&] {
        EXPECT_EQ(search::limitListClaimedBy(*t), 5);
        EXPECT_EQ(t->search.searchFieldText, "2");
        t.driver.pressKey(ui::kKeyEscape);
    });
    t.driver.pressKey(60);
    EXPECT_THAT(opened, ElementsAre("T"));
    EXPECT_EQ(t.driver.focusedName(), "pvc(5)");
}

TEST_F(LimitsTest, RowBoxOpensTheDialogOfItsMode) {
    auto& dialog = t.app.form<RowConditionsDialog>(*t);
    // Mode 1: the search text alone; Enter closes.
    t->reports.rowDetailMode = 1;
    int shown = 0;
    t.driver.whenModal("cdreh", [&] {
        ++shown;
        // The height follows the fields on offer: 1150 for the search text alone, 2100 with the
        // two bounds.
        EXPECT_EQ(dialog.height(), 1150);
        EXPECT_EQ(t.driver.focusedName(), "kysytxt(24)");
        t.driver.typeText("vasara\r");
    });
    window().pvc[9].setFocus();
    t.driver.pressKey(ui::kKeySpace);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window().pvc[9].value(), ui::kChecked);
    EXPECT_EQ(t.driver.focusedName(), "pvc(9)");
    EXPECT_THAT(blockShown(), ElementsAre(" RAJAUKSENA ON SEURAAVAT RIVITIEDOT", kSingleRuleRow,
                                          " Hakuteksti:  VASARA"));
    // Unticking shows no dialog.
    t.driver.pressKey(ui::kKeySpace);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(summary().size(), 9u);

    // Modes 2 and 3: the bounds too, under their caption; the dialog centred over the main window.
    for (const auto& [mode, caption] :
         {std::pair<int16_t, const char*>{2, "Myynnin raja-arvo"}, {3, "Ostojen raja-arvo"}}) {
        // The box is unticked at the start of each round, so Space opens the dialog. Up in its
        // search text gives up the conditions and unticks the box again, ready for the next mode.
        t->reports.rowDetailMode = mode;
        t.driver.whenModal("cdreh", [&] {
            EXPECT_EQ(dialog.height(), 2100);
            EXPECT_EQ(dialog.Label11.caption(), caption);
            const core::MainWindow& main = core::mainWindow(*t);
            EXPECT_EQ(dialog.left(), main.left() + (main.width() - dialog.width()) / 2);
            EXPECT_EQ(dialog.top(), main.top() + (main.height() - dialog.height()) / 2);
            t.driver.pressKey(ui::kKeyUp);
        });
        t.driver.pressKey(ui::kKeySpace);
        EXPECT_EQ(window().pvc[9].value(), ui::kUnchecked);
        EXPECT_EQ(dialog.kysytxt[kRowSearchText].text(), "");
    }

    // Mode 4 over a period without vouchers: unticked at once, no dialog.
    t->reports.rowDetailMode = 4;
    // Both ends of the period are the same day and the fixture adds no journal records, so the
    // chooser would have nothing to list.
    window().setChosenDay(0, kDay);
    window().setChosenDay(1, kDay);
    t.driver.pressKey(ui::kKeySpace);
    EXPECT_EQ(window().pvc[9].value(), ui::kUnchecked);
    EXPECT_EQ(t.driver.focusedName(), "pvc(9)");
}

TEST_F(LimitsTest, RememberedLimitsByTheirLines) {
    const std::string file = t->workFolder + "rapo026.ini";
    const auto lines = [&] { return core::readTextLines(*t, file); };
    for (const char* key : {"T100", "T200"}) t->reportEngine.limitSelection.add(key);
    window().setLimitBoxQuietly(5, ui::kChecked);
    // Unset: nothing written.
    window().rapo_raja_vie(*t, 26);
    EXPECT_FALSE(lines().has_value());

    // The file is written only with this setting on. Its first three lines are the search text,
    // the minimum and the maximum, or "nul" when box 9 is unticked; the keys follow in the order
    // of choosing.
    t->registry.set("Asiakas", "RapoMuisti", "1");
    window().rapo_raja_vie(*t, 26);
    EXPECT_THAT(*lines(), ElementsAre("nul", "nul", "nul", "T100", "T200"));

    // The next load: the ticks and keys back, nothing opened; the block lists both.
    window().setLimitBoxQuietly(5, ui::kUnchecked);
    // Tick and keys are cleared so that what the load brings back can come from the file alone.
    // The "nul" lines must leave box 9 unticked.
    emptyLimitSelection(*t);
    window().rapo_raja_hae(*t, 26);
    EXPECT_THAT(keys(), ElementsAre("T100", "T200"));
    EXPECT_EQ(window().pvc[5].value(), ui::kChecked);
    EXPECT_EQ(window().pvc[9].value(), ui::kUnchecked);
    EXPECT_FALSE(window().haku.visible());
    window().pvc[5].setFocus();
    EXPECT_THAT(blockShown(),
                ElementsAre(" RAJAUKSENA ON SEURAAVAT TUOTTEET", kSingleRuleRow,
                            " " + pad("100 VASARA", 36), " " + pad("200 NAULA", 36), ""));

    // Row conditions with box 9 ticked; blank key lines skipped on the way back.
    auto& dialog = t.app.form<RowConditionsDialog>(*t);
    dialog.kysytxt[kRowSearchText].setText("NAULA");
    dialog.kysytxt[kRowMinimum].setText("5");
    window().setLimitBoxQuietly(9, ui::kChecked);
    window().rapo_raja_vie(*t, 26);
    EXPECT_THAT(*lines(), ElementsAre("NAULA", "5", "", "T100", "T200"));
    // The empty third line is a maximum left blank and counts by its place, while the empty line
    // after T100 stands among the keys and is skipped. The key letters T, M and A tick boxes 5, 0
    // and 1.
    core::replaceTextFile(*t, file, "NAULA\r\n5\r\n\r\nT100\r\n\r\n" + kSeller + "\r\nA000002\r\n");
    for (int box = 0; box <= 9; ++box) window().setLimitBoxQuietly(box, ui::kUnchecked);
    for (ui::TextBox& text : dialog.kysytxt) text.setText("");
    emptyLimitSelection(*t);
    window().rapo_raja_hae(*t, 26);
    EXPECT_THAT(keys(), ElementsAre("T100", kSeller, "A000002"));
    for (const int box : {0, 1, 5, 9}) EXPECT_EQ(window().pvc[box].value(), ui::kChecked) << box;
    EXPECT_EQ(window().pvc[3].value(), ui::kUnchecked);
    EXPECT_EQ(dialog.kysytxt[kRowSearchText].text(), "NAULA");
    EXPECT_EQ(dialog.kysytxt[kRowMinimum].text(), "5");

    // An emptied choice deletes the file, row conditions or not.
    emptyLimitSelection(*t);
    // Box 9 is still ticked and its texts are filled, yet without keys the file goes. Loading with
    // no file then leaves the selection empty.
    window().rapo_raja_vie(*t, 26);
    EXPECT_FALSE(lines().has_value());
    window().rapo_raja_hae(*t, 26);
    EXPECT_TRUE(keys().empty());
}

TEST_F(LimitsTest, RowConditionKeys) {
    auto& dialog = t.app.form<RowConditionsDialog>(*t);
    struct Case {
        const char* what;
        int16_t mode;
        int field;
        std::vector<int> keys;  // characters typed, or minus a key code pressed
        std::array<const char*, 3> texts;
        const char* focus;  // "" closed
        int box;
    };
    // The first typed character replaces the old text of the field. 8 is the backspace, so x and 8
    // leave nothing, and Enter then unticks box 9. In mode 1 Enter or Down in the search text
    // closes the dialog; in mode 2 Enter goes on from field 24 to 25, and in 26 it closes.
    const std::vector<Case> cases = {
        {"capitals in the search text", 1, 24, {'a', 'b', -ui::kKeyReturn}, {"AB", "", ""}, "", 1},
        {"mode 1: Enter closes, nothing asked unticks",
         1,
         24,
         {'x', 8, -ui::kKeyReturn},
         {"", "", ""},
         "",
         0},
        {"mode 1: Down closes", 1, 24, {-ui::kKeyDown}, {"OLD", "", ""}, "", 1},
        {"mode 2: Enter to the minimum",
         2,
         24,
         {'x', -ui::kKeyReturn},
         {"X", "", ""},
         "kysytxt(25)",
         1},
        {"only digits in the bounds",
         2,
         25,
         {'1', 'a', '2', -ui::kKeyDown},
         {"", "12", ""},
         "kysytxt(26)",
         1},
        {"Enter in the maximum closes", 2, 26, {'9', -ui::kKeyReturn}, {"", "", "9"}, "", 1},
        {"Up in the minimum goes back", 2, 25, {-ui::kKeyUp}, {"", "OLD", ""}, "kysytxt(24)", 1},
        {"Up in the search text empties all", 2, 24, {'x', -ui::kKeyUp}, {"", "", ""}, "", 0},
        {"Esc empties the field", 1, 24, {'x', -ui::kKeyEscape}, {"", "", ""}, "kysytxt(24)", 1},
        {"< and > give nothing", 1, 24, {'<', '>', 'q'}, {"Q", "", ""}, "kysytxt(24)", 1},
        {"End and Left keep the text",
         1,
         24,
         {-ui::kKeyEnd, -ui::kKeyLeft},
         {"OLD", "", ""},
         "kysytxt(24)",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int field = 24; field <= 26; ++field) {
            // Mode 1 leaves the bounds empty.
            dialog.kysytxt[field].setText(c.mode == 1 && field != 24 ? "" : "OLD");
        }
        // Ticked before the dialog opens, so that c.box shows whether the dialog took the tick
        // away, as it does when it closes with nothing asked.
        window().setLimitBoxQuietly(9, ui::kChecked);
        window().pvc[9].setFocus();
        dialog.prepare(c.mode);
        dialog.show();
        dialog.kysytxt[c.field].setFocus();
        // The help numbers run along with the fields: 24 has 104, 25 has 105 and 26 has 106.
        EXPECT_EQ(t->lastFieldHelp, 104 + c.field - 24);
        // The first key empties the field it lands in.
        for (const int key : c.keys) {
            if (key < 0) {
                t.driver.pressKey(-key);
            } else {
                t.driver.typeText(std::string(1, static_cast<char>(key)));
            }
        }
        for (int field = 24; field <= 26; ++field) {
            const std::string expected = c.texts[static_cast<std::size_t>(field - 24)];
            const std::string actual = dialog.kysytxt[field].text();
            // Fields not reached keep their old text.
            if (actual != "OLD") {
                EXPECT_EQ(actual, expected) << field;
            }
        }
        EXPECT_EQ(dialog.visible(), *c.focus != '\0');
        if (*c.focus != '\0') {
            EXPECT_EQ(t.driver.focusedName(), c.focus);
        }
        EXPECT_EQ(window().pvc[9].value(), c.box);
        dialog.hide();
    }
    // Right keeps the text: the next letter is added.
    window().pvc[9].setFocus();
    dialog.prepare(1);
    dialog.show();
    dialog.kysytxt[24].setText("AB");
    dialog.kysytxt[24].setFocus();
    t.driver.pressKey(ui::kKeyRight);
    t.driver.pressKey(ui::kKeyEnd);
    t.driver.typeText("c");
    EXPECT_EQ(dialog.kysytxt[24].text(), "ABC");
}

// Sets just the type, voucher number and time that the chooser cases vary; the other fields keep
// their defaults.
core::LogRecord journalRecord(char type, const char* voucher, double time) {
    core::LogRecord r;
    r.recordType = std::string(1, type);
    r.voucherNumber = voucher;
    r.eventTime = time;
    return r;
}

TEST_F(LimitsTest, TheVoucherChooserListsTheClosingsOfThePeriod) {
    std::string bytes;
    // The records get the numbers 1 to 10 in this order, and 1 and 10 lie outside the day. A row
    // ends at a record of type A, or at 7, which is of type N and stands alone, so the period
    // gives 2-3, 4-6, 7-7 and 8-9. Voucher 000123 is listed twice because it is closed twice.
    for (const core::LogRecord& r :
         {journalRecord('M', "000100", kDay - 1 + 0.5), journalRecord('M', "000100", kDay + 0.1),
          journalRecord('A', "000100", kDay + 0.11), journalRecord('M', "000123", kDay + 0.2),
          journalRecord('M', "000123", kDay + 0.21), journalRecord('A', "000123", kDay + 0.22),
          journalRecord('N', "000124", kDay + 0.3), journalRecord('M', "000123", kDay + 0.4),
          journalRecord('A', "000123", kDay + 0.41), journalRecord('A', "000200", kDay + 1.2)}) {
        bytes += testing_support::bytesOf(r);
    }
    testing_support::writeBytes(t.folder->file("DALMO.004"), bytes);
    core::manageDataFiles(*t, 0);
    window().setChosenDay(0, kDay);
    window().setChosenDay(1, kDay);
    window().setLimitBoxQuietly(9, ui::kChecked);
    auto& chooser = t.app.form<VoucherChooser>(*t);
    chooser.choose();
    chooser.initi();
    // The period begins inside voucher 000100: its first record in the period is its first.
    EXPECT_THAT(
        rowsOf(chooser.List1),
        ElementsAre(" M000100          00000002 00000003", " M000123          00000004 00000006",
                    " M000124          00000007 00000007", " M000123          00000008 00000009"));
    // The cursor stands on the first row, but that alone is not yet a choice.
    EXPECT_EQ(chooser.List1.listIndex(), 0);
    EXPECT_FALSE(chooser.hasChoice());
    EXPECT_EQ(chosenVoucherRow(*t), "");

    // Chosen from the report window: Enter takes the row under the cursor.
    t->reports.rowDetailMode = 4;
    window().setLimitBoxQuietly(9, ui::kUnchecked);
    window().pvc[9].setFocus();
    // Down and Enter take the second row, records 4 to 6. This dialog is centred on the screen,
    // unlike the row conditions, which are centred over the main window.
    t.driver.whenModal("cdtos", [&] {
        EXPECT_EQ(chooser.left(), (t.app.screen().width() - chooser.width()) / 2);
        EXPECT_EQ(chooser.top(), (t.app.screen().height() - chooser.height()) / 2);
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyReturn);
    });
    t.driver.pressKey(ui::kKeySpace);
    EXPECT_EQ(chosenVoucherRow(*t), " M000123          00000004 00000006");
    EXPECT_THAT(blockShown(), ElementsAre(" RAJAUKSENA ON SEURAAVAT RIVITIEDOT", kSingleRuleRow,
                                          " Valittu tosite : M000123"));
    // A double click chooses too; Esc unticks the box and chooses nothing.
    window().setLimitBoxQuietly(9, ui::kUnchecked);
    // The index counts from 0, so 2 is the third row, voucher 000124.
    t.driver.whenModal("cdtos", [&] { t.driver.doubleClickItem(chooser.List1, 2); });
    t.driver.pressKey(ui::kKeySpace);
    EXPECT_EQ(chosenVoucherRow(*t), " M000124          00000007 00000007");
    window().setLimitBoxQuietly(9, ui::kUnchecked);
    t.driver.whenModal("cdtos", [&] { t.driver.pressKey(ui::kKeyEscape); });
    t.driver.pressKey(ui::kKeySpace);
    // Escape also drops the earlier choice of 000124.
    EXPECT_EQ(chosenVoucherRow(*t), "");
    EXPECT_EQ(window().pvc[9].value(), ui::kUnchecked);
}

}  // namespace
}  // namespace reports
