#include "products/product_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <optional>
#include <string>
#include <vector>

#include "admin/chain_register.h"
#include "core/control_record.h"
#include "core/menu_window.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/incoming_goods_dialog.h"
#include "products/store_stocks_dialog.h"
#include "search/search_state.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace products {
namespace {

using testing_support::sampleProduct;
using namespace platform::literals;

// The product window in front of a data set with a few products, the code field focused; the
// module switch and the responsible-seller dialog are noted instead of run.
class ProductWindowKeys : public testing::Test {
  protected:
    void SetUp() override {
        t->app = &t.app;
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '1';
        t.hooks.lookUpChainRegister = admin::lookUpChainRegister;
        t.hooks.switchModule = [this](core::Till&, int16_t job) { switchedTo.push_back(job); };
        t.hooks.responsibleSellerDialog = [this](core::Till& till) {
            sellerAskedWithFlag.push_back(till.dialogOpenFlag);
        };
        for (const char* code : {"1234", "123456", "2000123400007", "500", "501"}) {
            data.addProduct(sampleProduct(code, std::string("TUOTE ") + code));
        }
        w().show();
        w().Tkoodi1.setFocus();
    }

    ProductWindow& w() { return t.app.form<ProductWindow>(*t); }
    void type(const std::string& text) { t.driver.typeText(text); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    std::string focused() { return t.driver.focusedName(); }
    std::string code() { return platform::trim(w().Tkoodi1.text()); }
    std::vector<std::string> printBuffer() {
        const ui::ListBox& buffer = core::menuWindow(*t).L[5];
        std::vector<std::string> lines;
        for (int i = 0; i < buffer.listCount(); ++i) lines.push_back(buffer.list(i));
        return lines;
    }
    // A code typed and entered afresh.
    void enter(const std::string& typed) {
        w().Tkoodi1.setFocus();
        press(ui::kKeyEscape);
        type(typed);
        press(ui::kKeyReturn);
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    std::vector<int16_t> switchedTo;
    std::vector<int16_t> sellerAskedWithFlag;
};

TEST_F(ProductWindowKeys, TheWindowHasItsPlaceFramesAndColours) {
    t->registry.set("Asiakas", "Tuplahinnat", "On");
    t->frameColour = 12;
    w().unload();
    ProductWindow& window = w();
    EXPECT_EQ(window.left(), 75);
    EXPECT_EQ(window.top(), 90);
    EXPECT_EQ(window.width(), 11535);
    EXPECT_EQ(window.height(), 6825);
    EXPECT_EQ(window.borderStyle(), ui::kBorderNone);
    EXPECT_EQ(window.tuFrame.caption(), "Tuoterekisteri");
    EXPECT_EQ(window.tuFrame.foreColor(), *ui::qbColor(12));
    EXPECT_EQ(window.piFrame.caption(), "Kuitti");
    EXPECT_EQ(window.tuokuitti.fontName(), "Courier New");
    EXPECT_EQ(window.tuokuitti.backColor(), ui::rgb(224, 224, 224));
    for (ui::Label& arrow : window.Nuoli) {
        EXPECT_EQ(arrow.caption(), ">");
        EXPECT_EQ(arrow.backColor(), *ui::qbColor(11));
        EXPECT_EQ(arrow.foreColor(), *ui::qbColor(0));
    }
    EXPECT_GE(window.Check3.top(), window.tuFrame.height());
    EXPECT_TRUE(window.tupla[0].visible() && window.tupla[1].visible() && window.tryh[9].visible());
    EXPECT_EQ(window.tupla[1].caption(), "(2)");

    t->registry.set("Asiakas", "Tuplahinnat", "Ei");
    w().unload();
    EXPECT_FALSE(w().tupla[0].visible() || w().tryh[9].visible());
}

TEST_F(ProductWindowKeys, TheCodeTakesUpperCaseCodeCharactersOnly) {
    struct Case {
        int typed;
        int passed;
    };
    for (const Case& c : {Case{'a', 'A'}, Case{0xE4, 0xC4}, Case{'1', '1'}, Case{'#', '#'},
                          Case{ui::kKeyBack, ui::kKeyBack}, Case{127, 127}, Case{0, 0},
                          Case{ui::kKeyReturn, 0}, Case{ui::kKeyEscape, 0}, Case{'<', 0},
                          Case{'>', 0}, Case{'?', 0}, Case{'^', 0}, Case{168, 0}, Case{226, 0},
                          // A control character would sort the code among the persons.
                          Case{1, 0}, Case{ui::kKeyTab, 0}, Case{31, 0}}) {
        int key = c.typed;
        w().Tkoodi1.setText("12");
        w().Tkoodi1.onKeyPress(key);
        EXPECT_EQ(key, c.passed) << c.typed;
    }
    int key = 'x';
    w().Tkoodi1.setText("1234567890123");
    w().Tkoodi1.onKeyPress(key);
    EXPECT_EQ(key, 0);
    // Leaving the field pads the code to its 13 characters.
    w().Tkoodi1.setText("AB");
    w().TNIMI1.setEnabled(true);
    w().TNIMI1.setFocus();
    EXPECT_EQ(w().Tkoodi1.text(), "AB           ");
    EXPECT_FALSE(w().Nuoli[0].visible());
}

TEST_F(ProductWindowKeys, FocusOnTheCodeLocksTheFieldsAndTellsWhatEnterWillDo) {
    EXPECT_EQ(t->lastFieldHelp, 10);
    EXPECT_TRUE(w().Nuoli[0].visible());
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
    EXPECT_FALSE(w().TNIMI1.enabled());
    EXPECT_EQ(w().Tkoodi1.backColor(), ui::kBlack);

    enter("1234");
    EXPECT_EQ(w().codeState, core::CodeFieldState::Unlocked);
    EXPECT_EQ(w().TNIMI1.text(), "TUOTE 1234               ");
    w().TNIMI1.setFocus();
    w().Tkoodi1.setFocus();
    // Back in the code the product stays shown until a key replaces the code.
    EXPECT_FALSE(w().TNIMI1.enabled());
    EXPECT_EQ(t->lastFieldHelp, 10);
}

// Enter on a code finds the product, in-store codes by their product part; a code the shop lacks
// is asked from the chain's register, whose answer decides what follows.
TEST_F(ProductWindowKeys, EnterLooksTheCodeUpAndDecidesWhatTheWindowShows) {
    struct Case {
        const char* typed;
        const char* shownName;  // "" when nothing is found
    };
    for (const Case& c :
         {Case{"2000123400007", "TUOTE 1234"}, Case{"2312345600009", "TUOTE 123456"},
          Case{"20-0123400007", ""}, Case{"200012340000", ""}, Case{"1234", "TUOTE 1234"}}) {
        enter(c.typed);
        EXPECT_EQ(platform::trim(w().TNIMI1.text()), c.shownName) << c.typed;
        EXPECT_EQ(w().codeState, core::CodeFieldState::Unlocked) << c.typed;
        EXPECT_EQ(focused(), "Tkoodi1") << c.typed;
    }
    // A code stored as scanned is found as it stands only where it is no in-store code.
    EXPECT_EQ(code(), "1234");

    // Not found with the chain lookup off: an empty new product.
    enter("9999");
    EXPECT_EQ(code(), "9999");
    EXPECT_EQ(w().TNIMI1.text(), "");
    EXPECT_TRUE(w().TNIMI1.enabled());
    EXPECT_EQ(t->lastFieldHelp, 11);

    // On, without a chain: message 138 and the code stays to be corrected.
    t->registry.set("Asiakas", "Tuotelukko", "On");
    enter("9998");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, testing_support::numberedPrompt(138));
    EXPECT_EQ(w().codeState, core::CodeFieldState::Locked);
    EXPECT_EQ(focused(), "Tkoodi1");

    // Delivered by the chain: the fields open as delivered.
    t->registry.set("NoxNet", "Ketju", "K1");
    t.hooks.lookUpChainRegister = [](core::Till&, const std::string& kind) {
        return static_cast<int16_t>(kind == "T" ? 1 : 0);
    };
    w().Tkoodi1.setFocus();
    press(ui::kKeyEscape);
    type("9997");
    w().TNIMI1.setText("KETJUN NIMI");
    press(ui::kKeyReturn);
    EXPECT_EQ(w().codeState, core::CodeFieldState::Unlocked);
    EXPECT_EQ(w().TNIMI1.text(), "KETJUN NIMI");
}

TEST_F(ProductWindowKeys, ASecondEnterShowsTheEventLogAndMovesToTheName) {
    enter("1234");
    EXPECT_EQ(w().piFrame.caption(), "Kuitti");
    press(ui::kKeyDown);
    EXPECT_EQ(w().piFrame.caption(), "Tapahtumaloki");
    EXPECT_EQ(w().tuokuitti.lines().size(), 25u);
    EXPECT_EQ(w().tuokuitti.lines()[0], " PÄIVÄTTY   TAP      MÄÄRÄ      HINTA "_w);
    EXPECT_EQ(focused(), "TNIMI1");
    EXPECT_FALSE(w().Nuoli[0].visible());

    // Under the product lock the name is the chain's: the average price is next.
    t->registry.set("Asiakas", "Tuotelukko", "On");
    t.hooks.lookUpChainRegister = [](core::Till&, const std::string&) { return int16_t{0}; };
    enter("1234");
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "tryh(5)");
}

TEST_F(ProductWindowKeys, TheCodeFieldsKeys) {
    // Esc empties and locks the window.
    enter("1234");
    press(ui::kKeyEscape);
    EXPECT_EQ(code(), "");
    EXPECT_EQ(w().TNIMI1.text(), "");
    EXPECT_FALSE(w().TNIMI1.enabled());

    // Another key while the code is still to be typed over starts from an empty window.
    enter("1234");
    t->replaceOnFirstKey = core::TypeOver::Entered;
    type("5");
    EXPECT_EQ(code(), "5");
    EXPECT_EQ(w().TNIMI1.text(), "");
    EXPECT_EQ(w().codeState, core::CodeFieldState::Locked);

    // PgDn and PgUp walk the listed products in code order, each shown.
    enter("1234");
    press(ui::kKeyPageDown);
    EXPECT_EQ(code(), "123456");
    EXPECT_EQ(w().TNIMI1.text(), "TUOTE 123456             ");
    press(ui::kKeyPageUp);
    EXPECT_EQ(code(), "1234");
    EXPECT_EQ(w().codeState, core::CodeFieldState::Unlocked);

    // With Alt every key is the window's.
    press('A', ui::kAltMask);
    EXPECT_EQ(code(), "1234");

    // "<>" opens the product list with the code typed.
    std::string searched = "(none)";
    t.driver.whenModal("cfhae", [&] {
        searched = t->search.searchFieldText;
        press(ui::kKeyEscape);
    });
    press(ui::kKeyLessGreater);
    EXPECT_EQ(searched, "1234");
}

TEST_F(ProductWindowKeys, InsertOffersTheNextFreeCodeAndShiftInsertStartsItAnew) {
    const auto lastNumber = [this] { return core::loadControlRecord(*t).lastProductNumber; };
    press(ui::kKeyInsert);
    EXPECT_EQ(w().Tkoodi1.text(), "1");
    EXPECT_EQ(w().Tkoodi1.selStart(), 1);
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None);

    // From 500 on: 500 and 501 are in use.
    press(ui::kKeyEscape);
    type("500");
    press(ui::kKeyInsert, ui::kShiftMask);
    EXPECT_EQ(w().Tkoodi1.text(), "502");
    EXPECT_EQ(lastNumber(), platform::Currency::fromUnits(502));

    // The installation whose codes the chain keeps only offers the next one.
    t->installationVariant = "ZUZEDIZ";
    press(ui::kKeyEscape);
    type("100");
    press(ui::kKeyInsert, ui::kShiftMask);
    EXPECT_EQ(w().Tkoodi1.text(), "503");
    EXPECT_EQ(t->writeModeDepth, 0);
}

// The new start of the codes and the code handed out from it are stored together or not at all.
TEST_F(ProductWindowKeys, ShiftInsertIsStoredWholeOrNotAtAll) {
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            w().Tkoodi1.setFocus();
            w().Tkoodi1.setText("700");
            press(ui::kKeyInsert, ui::kShiftMask);
        },
        [&] { return testing_support::freshStartIsQuiet(t); }, testing_support::isDataSetFile);
    EXPECT_GT(table.points, 1);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

TEST_F(ProductWindowKeys, ABlankCodeAndUpPrintThePendingInventoryList) {
    // Nothing pending: nothing printed, the window empty.
    enter("1234");
    press(ui::kKeyEscape);
    press(ui::kKeyReturn);
    EXPECT_TRUE(printBuffer().empty());
    EXPECT_TRUE(platform::listFolder(t->programFolder, "DALMO.KP*").empty());
    EXPECT_EQ(w().TNIMI1.text(), "");
    EXPECT_FALSE(w().TNIMI1.enabled());

    // The inventory lines in the pane; Enter on a blank code prints them.
    for (const char* line : {" INVENTOINTI", " 1234 +3"}) w().tuolista.addItem(line);
    w().tnayta(0, 0);
    EXPECT_EQ(w().tuokuitti.lines(), (std::vector<std::string>{" INVENTOINTI", " 1234 +3"}));
    press(ui::kKeyDown);
    EXPECT_EQ(printBuffer(), (std::vector<std::string>{" INVENTOINTI", " 1234 +3"}));
    EXPECT_EQ(w().tuolista.listCount(), 0);

    // Up prints what is pending and returns to the menu.
    w().tuolista.addItem(" 500 -1");
    enter("1234");
    w().Tkoodi1.setFocus();
    press(ui::kKeyUp);
    EXPECT_EQ(printBuffer(), std::vector<std::string>{" 500 -1"});
    EXPECT_EQ(switchedTo, std::vector<int16_t>{0});
    EXPECT_EQ(w().tuolista.listCount(), 0);
    EXPECT_EQ(code(), "");
    EXPECT_EQ(t->writeModeDepth, 0);
}

TEST_F(ProductWindowKeys, ThePaneShowsTheLastTwentyFiveListLines) {
    for (int line = 1; line <= 30; ++line) w().tuolista.addItem("RIVI " + std::to_string(line));
    w().tnayta(0, 0);
    std::vector<std::string> shown = w().tuokuitti.lines();
    ASSERT_EQ(shown.size(), 25u);
    EXPECT_EQ(shown.front(), "RIVI 6");
    w().tnayta(1, 0);
    shown = w().tuokuitti.lines();
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(shown.front(), "RIVI 7");
    // A keep of 1 prints over what stands from the top.
    w().tuokuitti.cls();
    for (int row = 0; row < 26; ++row) w().tuokuitti.print("X");
    w().tnayta(0, 1);
    EXPECT_EQ(w().tuokuitti.lines().size(), 26u);
    EXPECT_EQ(w().tuokuitti.lines()[0], "RIVI 6");
    // While no product is taken a changed code redraws the list under "Kuitti".
    w().piFrame.setCaption("Tapahtumaloki");
    w().tuolista.clear();
    w().tuolista.addItem("AINOA");
    w().codeState = core::CodeFieldState::Locked;
    type("7");
    EXPECT_EQ(w().piFrame.caption(), "Kuitti");
    EXPECT_EQ(w().tuokuitti.lines(), std::vector<std::string>{"AINOA"});
}

TEST_F(ProductWindowKeys, TheNameAndTheNotesWalkOnToTheGroup) {
    enter("9999");
    press(ui::kKeyDown);
    ASSERT_EQ(focused(), "TNIMI1");
    EXPECT_EQ(t->lastFieldHelp, 13);
    type("kahvi");
    EXPECT_EQ(w().TNIMI1.text(), "KAHVI");
    press(ui::kKeyEscape);
    // A blank name is kept as "/".
    press(ui::kKeyReturn);
    EXPECT_EQ(w().TNIMI1.text(), "/");
    ASSERT_EQ(focused(), "mpanot");
    EXPECT_EQ(t->lastFieldHelp, 102);
    EXPECT_EQ(w().mpanot.height(), 780);

    struct Case {
        const char* what;
        std::string text;
        int caret;
        int key;
        const char* focus;
        std::string after;
    };
    for (const Case& c : {
             Case{"Enter at the start", "AB", 0, ui::kKeyReturn, "tryh(0)", "AB"},
             Case{"Enter at the end", "AB", 2, ui::kKeyReturn, "mpanot", "AB\r\n"},
             Case{"Enter after a line break", "AB\r\n", 4, ui::kKeyReturn, "tryh(0)", "AB"},
             Case{"Down without a line break", "AB", 1, ui::kKeyDown, "tryh(0)", "AB"},
             Case{"Down on the first line", "AB\r\nCD", 1, ui::kKeyDown, "mpanot", "AB\r\nCD"},
             Case{"Down at the end", "AB\r\nCD", 6, ui::kKeyDown, "tryh(0)", "AB\r\nCD"},
             Case{"Up at the start", "AB", 0, ui::kKeyUp, "TNIMI1", "AB"},
             Case{"Up on the second line", "AB\r\nCD", 5, ui::kKeyUp, "mpanot", "AB\r\nCD"},
             Case{"Up on the first line", "AB\r\nCD", 1, ui::kKeyUp, "TNIMI1", "AB\r\nCD"},
             Case{"Esc", "AB", 1, ui::kKeyEscape, "mpanot", ""},
         }) {
        w().mpanot.setFocus();
        w().mpanot.setText(c.text);
        w().mpanot.setSelStart(c.caret);
        w().notesCaret = c.caret;
        press(c.key);
        EXPECT_EQ(focused(), c.focus) << c.what;
        EXPECT_EQ(w().mpanot.text(), c.after) << c.what;
    }
    // The caret moved a line: the next Up finds it unmoved and leaves.
    w().mpanot.setFocus();
    w().mpanot.setText("AB\r\nCD");
    w().mpanot.setSelStart(5);
    w().notesCaret = 0;
    press(ui::kKeyUp);
    EXPECT_EQ(w().mpanot.selStart(), 1);
    EXPECT_EQ(w().notesCaret, 1);
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "TNIMI1");

    // Leaving with the incoming-goods line: the notes make room for it.
    w().keepIncomingGoodsNote(true);
    w().mpanot.setFocus();
    w().mpanot.setText("AB\r\n\r\n");
    w().TNIMI1.setFocus();
    EXPECT_EQ(w().mpanot.text(), "AB");
    EXPECT_EQ(w().mpanot.height(), 520);
    EXPECT_TRUE(w().mes.visible());

    // Up from the name starts over from an empty code.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Tkoodi1");
    EXPECT_EQ(code(), "");
    EXPECT_EQ(w().TNIMI1.text(), "");
    EXPECT_EQ(w().codeState, core::CodeFieldState::Locked);
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
}

TEST_F(ProductWindowKeys, TheWindowsOwnKeys) {
    // Ctrl+Shift with the drawer key opens the drawer; the default key is none.
    t->registry.set("Kuitit", "Laatikko", "6200");
    press('L', ui::kShiftMask | ui::kCtrlMask);
    EXPECT_TRUE(t.launcher.started.empty());
    t->registry.set("Kuitit", "Avain", "L");
    press('L', ui::kShiftMask | ui::kCtrlMask);
    ASSERT_EQ(t.launcher.started.size(), 1u);
    EXPECT_EQ(t.launcher.started[0].program.filename(), "PT6200CashDrawerKick.exe");

    // Ctrl asks for the responsible seller only when the shop wants it.
    press(ui::kKeyControl, ui::kCtrlMask);
    EXPECT_TRUE(sellerAskedWithFlag.empty());
    t->registry.set("Asiakas", "Myyjäkysely"_w, "On");
    press(ui::kKeyControl, ui::kCtrlMask);
    EXPECT_EQ(sellerAskedWithFlag, std::vector<int16_t>{-1});
    EXPECT_EQ(t->dialogOpenFlag, 0);

    // Alt opens the incoming-goods note of the product shown.
    t->registry.set("Asiakas", "Tulossakysely", "On");
    int notesShown = 0;
    t.driver.whenModal("cdmem", [&] {
        ++notesShown;
        EXPECT_EQ(t->dialogOpenFlag, -1);
        t.app.form<IncomingGoodsDialog>(*t).hide();
    });
    press('T', ui::kAltMask);
    EXPECT_EQ(notesShown, 0);
    enter("1234");
    press('T', ui::kAltMask);
    EXPECT_EQ(notesShown, 1);
    EXPECT_EQ(t->dialogOpenFlag, 0);
    EXPECT_EQ(code(), "1234");

    // Shift with "+" shows the stock per store of the code.
    testing_support::writeBytes(t.folder->file("Varasto.Lst"), "01 KAUPPA\r\n");
    std::optional<std::string> stocksShown;
    t.driver.whenModal("cdlas", [&] {
        stocksShown = t.app.existingForm<StoreStocksDialog>()->productCode;
        t.driver.pressKey(ui::kKeySpace);
    });
    press(ui::kKeyPlus, ui::kShiftMask);
    ASSERT_TRUE(stocksShown.has_value());
    EXPECT_EQ(platform::trimRight(*stocksShown), "1234");
}

// The stock per store is a look at the product in the window: its key is used up, and back from
// the dialog the field, its text and its first-key mark are as the user left them, from the code
// field as from an edited name.
TEST_F(ProductWindowKeys, TheStockPerStoreLeavesTheFieldItWasOpenedFromAsItWas) {
    testing_support::writeBytes(t.folder->file("Varasto.Lst"), "01 KAUPPA\r\n");
    int shown = 0;
    const auto openStocks = [&] {
        t.driver.whenModal("cdlas", [&] {
            ++shown;
            t.driver.pressKey(ui::kKeySpace);
        });
        press(ui::kKeyPlus, ui::kShiftMask);
    };
    struct Look {
        std::string focus;
        std::string text;
        core::CodeFieldState codeState;
        core::TypeOver mark;
        bool nameEnabled;
        std::string name;
    };
    const auto look = [this] {
        const ui::TextBox* field = dynamic_cast<const ui::TextBox*>(t.driver.focused());
        return Look{focused(),
                    field != nullptr ? field->text() : "<no text box>",
                    w().codeState,
                    t->replaceOnFirstKey,
                    w().TNIMI1.enabled(),
                    w().TNIMI1.text()};
    };
    const auto expectSame = [](const Look& after, const Look& before) {
        EXPECT_EQ(after.focus, before.focus);
        EXPECT_EQ(after.text, before.text);
        EXPECT_EQ(after.codeState, before.codeState);
        EXPECT_EQ(after.mark, before.mark);
        EXPECT_EQ(after.nameEnabled, before.nameEnabled);
        EXPECT_EQ(after.name, before.name);
    };

    enter("1234");
    ASSERT_EQ(focused(), "Tkoodi1");
    const Look onCode = look();
    openStocks();
    EXPECT_EQ(shown, 1);
    expectSame(look(), onCode);
    EXPECT_EQ(t->dialogOpenFlag, 0);

    press(ui::kKeyDown);
    ASSERT_EQ(focused(), "TNIMI1");
    press(ui::kKeyRight);
    w().TNIMI1.setSelStart(static_cast<int>(w().TNIMI1.text().size()));
    type("x");
    ASSERT_EQ(w().TNIMI1.text(), "TUOTE 1234X");
    const Look onName = look();
    openStocks();
    EXPECT_EQ(shown, 2);
    expectSame(look(), onName);
    // The next key types on where the user was; no first-key mark empties the name.
    type("y");
    EXPECT_EQ(w().TNIMI1.text(), "TUOTE 1234XY");

    // Without the stores' list no dialog opens and the key is the field's as any other.
    std::filesystem::remove(t.folder->file("Varasto.Lst"));
    press(ui::kKeyPlus, ui::kShiftMask);
    EXPECT_EQ(shown, 2);
}

TEST_F(ProductWindowKeys, PrintScreenPrintsOneLabelOfTheProductShown) {
    const auto label = [this] {
        const std::string job = t->programFolder + "argox.txt";
        return platform::fileExists(job) ? testing_support::readBytes(job) : std::string("<none>");
    };
    enter("1234");
    press(ui::kKeySnapshot);
    EXPECT_EQ(label(), "<none>");

    t->registry.set("Argox", "Portti", "LPT9");
    w().tryh[2].setText("12.40");
    w().tryh[4].setText("24");
    press(ui::kKeySnapshot);
    EXPECT_NE(label().find("TUOTE 1234"), std::string::npos) << label();
    EXPECT_NE(label().find("12.40"), std::string::npos) << label();
    t->registry.set("Asiakas", "KateInfo", "ZUDARA");
    press(ui::kKeySnapshot);
    EXPECT_NE(label().find("10.00"), std::string::npos) << label();
}

}  // namespace
}  // namespace products
