/*
 * Drives the menu window of a test till with focus changes, keys, clicks and simulated time, then
 * checks its look, its focus and the module jobs it asks for. A hook collects those jobs in place
 * of the real switch, so the menu stays usable after each one. Windows load on the first call of
 * main() or menu(); "Asiakasedut" must be set before that, while "AutoSala" is read whenever an
 * option gets the focus.
 */
#include "core/menu_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/module_switch.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// A till whose module switch only records the jobs it is given, with the menu shown in the main
// window.
class MenuTest : public testing::Test {
  protected:
    MenuTest() {
        t.hooks.switchModule = [this](Till&, ModuleJob job) { jobs.push_back(job); };
    }
    MainWindow& main() { return mainWindow(*t); }
    MenuWindow& menu() { return menuWindow(*t); }
    // Showing the menu lets the focus in through Text1, which passes it to the first enabled
    // option; that starts the idle timer unless "AutoSala" rules it out.
    void showMenu() {
        main().show();
        menu().show();
    }

    TestTill t;
    std::vector<ModuleJob> jobs;
};

TEST_F(MenuTest, OptionsStandInTheirOrderWithPaddedCaptions) {
    const std::vector<int> shown = {0, 1, 2, 10, 3, 4, 6, 7, 8, 9};
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(menu().Opt[shown[i]].top(), menu().Opt[shown[i - 1]].top()) << shown[i];
        EXPECT_GT(menu().Opt[shown[i]].tabIndex(), menu().Opt[shown[i - 1]].tabIndex());
    }
    EXPECT_FALSE(menu().Opt[5].visible());
    EXPECT_EQ(menu().Opt[0].caption().substr(0, 11), "Kassamyynti");
    // Captions are filled up to 16 bytes: 16 - 11 leaves 5 for "Kassamyynti", and 16 - 8 leaves 8
    // for "Laskutus".
    EXPECT_EQ(menu().Opt[0].caption().substr(11), std::string(5, '\xA0'));
    EXPECT_EQ(menu().Opt[7].caption().substr(0, 11), "Määrittelyt"_w);
    EXPECT_EQ(menu().Opt[8].caption(), "Salasana        ");
    EXPECT_EQ(menu().Opt[10].caption(), "Laskutus" + std::string(8, '\xA0'));
    EXPECT_EQ(menu().width(), 11835);
    EXPECT_EQ(menu().height(), 8025);
    EXPECT_EQ(menu().borderStyle(), ui::kBorderNone);
    EXPECT_FALSE(menu().controlBox());
    EXPECT_EQ(menu().mdiParent(), &main());
}

TEST_F(MenuTest, AnyKeyOnTheFocusedOptionSwitchesToItsModuleButAltAndF1) {
    int helpKeys = 0;
    t.app.onHelpKey = [&helpKeys] { ++helpKeys; };
    showMenu();
    ASSERT_EQ(t.driver.focused(), &menu().Opt[0]);

    // With Alt held, optionKey zeroes the key and returns before the switch. F1 returns with the
    // key intact, so it still reaches the help handler.
    t.driver.pressKey(ui::kKeyA, ui::kAltMask);
    t.driver.pressKey(ui::kKeyDown, ui::kAltMask);
    t.driver.pressKey(ui::kKeyF1);
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(helpKeys, 1);

    t.driver.pressKey(ui::kKeyDown);
    // The arrow went to the switch, not on to the next option.
    EXPECT_EQ(t.driver.focused(), &menu().Opt[0]);
    EXPECT_FALSE(menu().Opt[1].value());
    menu().Opt[10].setFocus();
    t.driver.pressKey(ui::kKeyReturn);
    menu().Opt[9].setFocus();
    t.driver.typeText("x");
    EXPECT_TRUE(t.driver.doubleClick(menu().Opt[7]));
    // A job is the option index plus one: Down on 0, Enter on 10, "x" on 9 and the double click on
    // 7 give 1, 11, 10 and 8.
    EXPECT_EQ(jobs, (std::vector<ModuleJob>{1, 11, 10, 8}));
}

// The options are one tab stop: Tab leaves them for Text2, which hands the focus to
// "Sulje kassa", and Shift+Tab for Text1, which hands it to the first option. Tab is no module
// key, least of all on "Sulje kassa".
TEST_F(MenuTest, TabLeavesTheOptionsThroughTheSmallFieldsWithoutSwitching) {
    showMenu();
    ASSERT_EQ(t.driver.focused(), &menu().Opt[0]);
    t.driver.pressKey(ui::kKeyTab);
    EXPECT_EQ(t.driver.focused(), &menu().Opt[9]);
    t.driver.pressKey(ui::kKeyTab);
    EXPECT_EQ(t.driver.focused(), &menu().Opt[9]);
    t.driver.pressKey(ui::kKeyTab, ui::kShiftMask);
    EXPECT_EQ(t.driver.focused(), &menu().Opt[0]);
    // Starting from the middle shows that Shift+Tab leaves the whole group rather than stepping
    // back to option 10, which stands above 3.
    menu().Opt[3].setFocus();
    t.driver.pressKey(ui::kKeyTab, ui::kShiftMask);
    EXPECT_EQ(t.driver.focused(), &menu().Opt[0]);
    EXPECT_TRUE(jobs.empty());
}

TEST_F(MenuTest, TheFocusedOptionIsWhiteOnBlack) {
    showMenu();
    EXPECT_EQ(menu().Opt[0].backColor(), ui::kBlack);
    EXPECT_EQ(menu().Opt[0].foreColor(), ui::kWhite);
    menu().Opt[1].setFocus();
    EXPECT_EQ(menu().Opt[1].backColor(), ui::kBlack);
    EXPECT_EQ(menu().Opt[1].foreColor(), ui::kWhite);
    EXPECT_NE(menu().Opt[0].backColor(), ui::kBlack);
    EXPECT_EQ(menu().Opt[0].foreColor(), ui::kBlack);
}

TEST_F(MenuTest, TheSmallFieldsAndThePanelPassTheFocusToTheOptions) {
    for (const int disabled : {0, 1, 2}) menu().Opt[disabled].setEnabled(false);
    showMenu();
    // The menu is entered through Text1: the first enabled option in index order.
    EXPECT_EQ(t.driver.focused(), &menu().Opt[3]);
    menu().Text2.setFocus();
    EXPECT_EQ(t.driver.focused(), &menu().Opt[9]);
    // The panel goes by the selected option, not by the first enabled one, which would be 3.
    menu().Opt[6].setValue(true);
    menu().picmenu.setFocus();
    EXPECT_EQ(t.driver.focused(), &menu().Opt[6]);

    // Text1 tries only 0 to 9; with all of them disabled it falls back to 10.
    for (int option = 0; option <= 9; ++option) menu().Opt[option].setEnabled(false);
    menu().Text1.setFocus();
    EXPECT_EQ(t.driver.focused(), &menu().Opt[10]);
    EXPECT_TRUE(jobs.empty());
}

TEST(MenuIdleTime, AutoSalaSetsTheTimeOutOfTheLoginScreen) {
    struct Case {
        std::optional<std::string> autoSala;  // nullopt: not in the registry
        std::optional<int> idleMs;            // nullopt: no time-out
    };
    // Seconds become milliseconds, and a result outside 1000 to 60000 is replaced by 60000: "0.5"
    // gives 500 and "120" gives 120000, both replaced, while "1.5" stays 1500. "Ei" reads as the
    // number 0 and sets no time-out; "On" reads as 0 too but is excepted.
    for (const Case& c :
         {Case{std::nullopt, 60000}, Case{"On", 60000}, Case{"5", 5000}, Case{"0.5", 60000},
          Case{"120", 60000}, Case{"1.5", 1500}, Case{"60", 60000}, Case{"Ei", std::nullopt},
          Case{"0", std::nullopt}, Case{"", std::nullopt}}) {
        const std::string label = c.autoSala.value_or("<absent>");
        TestTill t;
        std::vector<ModuleJob> jobs;
        t.hooks.switchModule = [&jobs](Till&, ModuleJob job) { jobs.push_back(job); };
        if (c.autoSala) t->registry.set("Asiakas", "AutoSala", *c.autoSala);
        mainWindow(*t).show();
        menuWindow(*t).show();
        if (!c.idleMs) {
            t.driver.advanceMs(10 * 60000);
            EXPECT_TRUE(jobs.empty()) << label;
            continue;
        }
        t.driver.advanceMs(*c.idleMs - 1);
        EXPECT_TRUE(jobs.empty()) << label;
        t.driver.advanceMs(1);
        EXPECT_EQ(jobs, std::vector<ModuleJob>{kLoginScreenJob}) << label;
        // The tick does not stop the timer.
        t.driver.advanceMs(*c.idleMs);
        EXPECT_EQ(jobs.size(), 2u) << label;
    }
}

TEST_F(MenuTest, TheIdleTimeRunsOnlyWhileAnOptionHasTheFocusAndTheMainWindowIsNormal) {
    t->registry.set("Asiakas", "AutoSala", "5");
    showMenu();
    t.driver.advanceMs(4000);
    // A focus change restarts the count.
    menu().Opt[1].setFocus();
    // 4000 + 4000 is beyond the 5000 ms set, but losing the focus disables the timer and gaining
    // it starts a new count.
    t.driver.advanceMs(4000);
    EXPECT_TRUE(jobs.empty());

    main().setWindowState(ui::kWindowMaximized);
    t.driver.advanceMs(20000);
    main().setWindowState(ui::kWindowMinimized);
    t.driver.advanceMs(20000);
    EXPECT_TRUE(jobs.empty());
    main().setWindowState(ui::kWindowNormal);
    // The ticks that came while the window was maximised or minimised were dropped, not saved up.
    // A 5000 ms span holds one tick of a 5000 ms timer, so exactly one job is expected wherever
    // the count stood.
    t.driver.advanceMs(5000);
    EXPECT_EQ(jobs, std::vector<ModuleJob>{kLoginScreenJob});

    // Leaving the options stops it.
    menu().picmenu.setFocus();
    // No option is selected, so the panel has none to hand the focus to and keeps it; twelve
    // intervals pass without a tick.
    t.driver.advanceMs(60000);
    EXPECT_EQ(jobs.size(), 1u);
}

TEST_F(MenuTest, AsiakasedutOtherThanOnDisablesTheBenefitsWhenTheMenuLoads) {
    t->registry.set("Asiakas", "Asiakasedut", "Ei");
    // The menu has to be loaded before the toolbar is checked: the button belongs to the main
    // window, but the menu's load handler disables it.
    EXPECT_FALSE(menu().Opt[4].enabled());
    EXPECT_FALSE(main().Toolbar1.button(6).enabled());
    EXPECT_TRUE(menu().Opt[3].enabled());
    EXPECT_TRUE(main().Toolbar1.button(5).enabled());

    // A second till is needed, since the load handler only disables and would not turn the first
    // till's option back on.
    TestTill on;
    on->registry.set("Asiakas", "Asiakasedut", "On");
    EXPECT_TRUE(menuWindow(*on).Opt[4].enabled());
    EXPECT_TRUE(mainWindow(*on).Toolbar1.button(6).enabled());
}

}  // namespace
}  // namespace core
