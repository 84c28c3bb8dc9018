/*
 * Drives the main window through a test till: screen sizes, toolbar clicks, window states and
 * closing go in, and the tests look at the window's geometry, the till's open file slots and the
 * jobs handed to the module switch. The fixture swaps that switch for a recorder, so a click is
 * judged by its job number and no module is entered. Several tests show the window first, because
 * its resize handler ignores an invisible window.
 */
#include "core/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// A till whose module switch only records the jobs it is given.
class MainWindowTest : public testing::Test {
  protected:
    // The hook writes to jobs through this; it is set in the constructor body, when both members
    // already exist.
    MainWindowTest() {
        t.hooks.switchModule = [this](Till&, ModuleJob job) { jobs.push_back(job); };
    }
    MainWindow& main() { return mainWindow(*t); }

    TestTill t;
    std::vector<ModuleJob> jobs;
};

TEST(MainWindowPlace, CentresAsIf12000By8600AndKeepsOffTheTopOfLowScreens) {
    struct Case {
        int screenWidth, screenHeight, left, top;
    };
    // For 15360 x 11520 the left is (15360 - 12000) / 2 = 1680 and the top (11520 - 8600) / 2 =
    // 1460. Height 9598 gives 499, below the limit of 500, so the top becomes 0; 9599 gives 499.5,
    // which rounds to 500 and stays. Width 11000 would give -500 and is held at 0.
    for (const Case& c :
         {Case{15360, 11520, 1680, 1460}, Case{19200, 14400, 3600, 2900},
          Case{15360, 9000, 1680, 0}, Case{15360, 9598, 1680, 0}, Case{15360, 9599, 1680, 500},
          Case{15360, 9600, 1680, 500}, Case{11000, 8000, 0, 0}}) {
        // The window places itself when it loads, so each case needs a new till and the screen
        // size set before mainWindow() is first called.
        TestTill t;
        t.app.screen().setSize(c.screenWidth, c.screenHeight);
        const MainWindow& main = mainWindow(*t);
        EXPECT_EQ(main.left(), c.left) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(main.top(), c.top) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(main.width(), 11950);
        EXPECT_EQ(main.height(), 8710);
    }
}

TEST_F(MainWindowTest, IsAnInvisibleMdiWindowWithoutMaximiseAndWithABlankMenuBar) {
    EXPECT_FALSE(main().visible());
    EXPECT_TRUE(main().isMdiContainer());
    EXPECT_FALSE(main().maxButton());
    EXPECT_TRUE(main().hasMenuBar());
    EXPECT_EQ(main().caption(), "NoxWin myymäläkassajärjestelmä"_w);
}

TEST_F(MainWindowTest, ToolbarButtonsLeadToTheirMenuOptions) {
    struct Case {
        int button;
        const char* caption;
        const char* toolTip;
        int option;
    };
    const std::vector<Case> cases = {
        {1, "Kassa", "Kassamyynti", 0},       {2, "Tuotetiedot", "Tuotetiedot", 1},
        {3, "Tavarantulo", "Tavarantulo", 2}, {4, "Laskutus", "Laskutus", 10},
        {5, "Raportointi", "Raportointi", 3}, {6, "Asiakasedut", "Asiakasedut", 4},
        {7, "Käyttöluvat", "Käyttöluvat", 6}, {8, "Määrittelyt", "Määrittelyt", 7},
        {10, "Salasana", "Salasana", 8},      {11, "Sulje", "Sulje Kassa", 9},
        {13, "Ohjeet", "Käyttöohjeet", 11},
    };
    main().show();
    ASSERT_EQ(main().Toolbar1.buttonCount(), 13);
    for (const Case& c : cases) {
        const ui::ToolbarButton& button = main().Toolbar1.button(c.button);
        EXPECT_EQ(button.caption(), platform::w(c.caption)) << c.button;
        EXPECT_EQ(button.toolTipText(), platform::w(c.toolTip)) << c.button;
        EXPECT_TRUE(main().ImageList1.has(button.image())) << c.button;
        EXPECT_EQ(toolbarOption(c.button), c.option);
    }
    for (const int separator : {9, 12}) {
        EXPECT_EQ(main().Toolbar1.button(separator).style(), ui::kButtonSeparator);
        EXPECT_EQ(toolbarOption(separator), -1);
        EXPECT_FALSE(t.driver.clickButton(main().Toolbar1, separator));
    }

    // Every module button switches to its option's job; "Sulje" closes the till (job 10).
    for (const int button : {1, 2, 3, 4, 5, 6, 7, 8, 11}) {
        EXPECT_TRUE(t.driver.clickButton(main().Toolbar1, button));
    }
    // Each job is the option plus one, in click order: button 4 has option 10 and so gives job 11,
    // between the 3 and the 4.
    EXPECT_EQ(jobs, (std::vector<ModuleJob>{1, 2, 3, 11, 4, 5, 7, 8, 10}));
}

TEST_F(MainWindowTest, OhjeetSendsF1ToTheWindowInFocus) {
    int helpKeys = 0;
    t.app.onHelpKey = [&helpKeys] { ++helpKeys; };
    main().show();
    t.driver.clickButton(main().Toolbar1, 13);
    EXPECT_EQ(helpKeys, 1);
    EXPECT_TRUE(jobs.empty());
}

TEST_F(MainWindowTest, MinimisingLetsTheDataFilesGoAndRestoringTakesThemBack) {
    // Opens the data files, so that the checks below start from open slots.
    manageDataFiles(*t, 0);
    // Before the first login shows the window nothing happens.
    main().setWindowState(ui::kWindowMinimized);
    EXPECT_TRUE(t->files.isOpen(kItemIndexSlot));
    main().setWindowState(ui::kWindowNormal);

    main().show();
    main().setWindowState(ui::kWindowMinimized);
    EXPECT_FALSE(t->files.isOpen(kItemIndexSlot));
    EXPECT_FALSE(t->files.isOpen(kTillLockSlot));
    EXPECT_TRUE(t->dataFilesClosed);
    main().setWindowState(ui::kWindowNormal);
    EXPECT_TRUE(t->files.isOpen(kItemIndexSlot));
    EXPECT_TRUE(t->files.isOpen(kTillLockSlot));
    EXPECT_FALSE(t->dataFilesClosed);
    // Maximising changes nothing.
    main().setWindowState(ui::kWindowMaximized);
    EXPECT_TRUE(t->files.isOpen(kItemIndexSlot));
}

// A box shown inside a write-mode bracket lets the user minimise or restore the main window; the
// bracket must still write through the files it opened.
TEST_F(MainWindowTest, ResizingInsideAWriteModeBracketLeavesItsFilesAlone) {
    manageDataFiles(*t, 0);
    main().show();
    main().setWindowState(ui::kWindowMinimized);
    main().setWindowState(ui::kWindowNormal);
    // Lets the files go as minimising does, so the bracket starts with them closed and the slots
    // checked below are those it opened itself.
    manageDataFiles(*t, 5);
    enterWriteMode(*t);
    // Without the handler's test of writeModeDepth, the minimised state would close the slots in
    // the middle of the bracket.
    for (const int state : {ui::kWindowMinimized, ui::kWindowNormal}) {
        main().setWindowState(state);
        // Stops the test here on failure, because the write below needs this slot open.
        ASSERT_TRUE(t->files.isOpen(kItemIndexSlot)) << state;
        EXPECT_TRUE(t->files.isOpen(kWriterLockSlot)) << state;
        EXPECT_NO_THROW(writeRecord(t->files.at(kItemIndexSlot), 1, IndexEntryRecord{})) << state;
    }
    leaveWriteMode(*t);
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_FALSE(t->files.isOpen(kWriterLockSlot));
}

TEST_F(MainWindowTest, TheCloseBoxClosesTheTillAndOtherUnloadsDoNot) {
    main().show();
    // The driver's close counts as the user's close box, so the handler passes on the closing job.
    // No card part of a payment is open, so the close is not cancelled and the call returns true.
    EXPECT_TRUE(t.driver.close(main()));
    EXPECT_EQ(jobs, std::vector<ModuleJob>{kCloseTillJob});
    main().load();
    main().show();
    main().unload();
    // Still the single job from the close box: an unload made by code arrives with another mode
    // and the handler returns early.
    EXPECT_EQ(jobs, std::vector<ModuleJob>{kCloseTillJob});
}

// A module window as the module windows are made: a child of the main window.
class ChildWindow : public ui::Form {
  public:
    explicit ChildWindow(ui::Application& app) : Form(app, "child") {}

  protected:
    // Attaching takes effect only if the main window is already loaded, which is why the test
    // below shows it before creating the child.
    void design() override { attachToMainWindow(*this); }
};

TEST_F(MainWindowTest, TheChildInFrontFillsTheClientAreaLessTheMargins) {
    main().show();
    ChildWindow& child = t.app.form<ChildWindow>();
    // Placing does nothing for a form that is not the main window's child, so the sizes below
    // would mean little without this.
    ASSERT_EQ(child.mdiParent(), &main());
    child.show();
    main().placeActiveChild();
    EXPECT_EQ(child.left(), 75);
    EXPECT_EQ(child.top(), 90);
    EXPECT_EQ(child.width(), main().scaleWidth() - 150);
    EXPECT_EQ(child.height(), main().scaleHeight() - 150);
    main().fillWithActiveChild(50);
    EXPECT_EQ(child.left(), 0);
    EXPECT_EQ(child.top(), 0);
    EXPECT_EQ(child.width(), main().scaleWidth() - 50);
    EXPECT_EQ(child.height(), main().scaleHeight() - 50);
    // Guards against a client area so small that the equalities above would hold with a useless
    // height.
    EXPECT_GT(child.height(), 0);
}

}  // namespace
}  // namespace core
