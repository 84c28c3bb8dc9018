// Which controls can take the focus, and where Tab takes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

// The order of declaration is the first tab order: first, caption, frame, inFrame, then the row.
// The label and the frame hold tab indexes too, although Tab never stops on them.
class FocusWindow : public Form {
  public:
    explicit FocusWindow(Application& app) : Form(app, "focus") {}
    TextBox first{*this, "first"};
    Label caption{*this, "caption"};
    Frame frame{*this, "frame"};
    TextBox inFrame{*this, "inFrame"};
    // Both bounds are included, so the elements are row(0), row(1) and row(2).
    ControlArray<TextBox> row{*this, "row", 0, 2};

  protected:
    // The container is a property that each load resets, so it is set here and not in the
    // constructor.
    void design() override { inFrame.setContainer(frame); }
};

// Each test starts with the window shown and the focus on first. ui must stay declared above
// window, because members are initialised in that order and window is taken from ui.app.
class FocusTest : public ::testing::Test {
  protected:
    FocusTest() : window(ui.app.form<FocusWindow>()) { window.show(); }
    // Notes the focus after each press, so the starting control is not in the result. The walk
    // starts wherever the focus is and leaves it on the last control visited, so a second call
    // continues from there.
    std::vector<std::string> tabWalk(int steps, int shift = 0) {
        std::vector<std::string> visited;
        for (int i = 0; i < steps; ++i) {
            ui.pressKey(kKeyTab, shift);
            visited.push_back(ui.focusedName());
        }
        return visited;
    }
    HeadlessUi ui;
    FocusWindow& window;
};

TEST_F(FocusTest, ControlsThatCannotTakeTheFocus) {
    struct Case {
        const char* name;
        // Brings the window into the state under test and returns the control that must then
        // refuse the focus.
        std::function<Control&(FocusWindow&)> prepare;
    };
    // Each lambda spells out -> Control& because a deduced return type would drop the reference
    // and yield a value instead of the window's own control.
    const std::vector<Case> cases = {
        {"disabled",
         [](FocusWindow& w) -> Control& {
             w.row[1].setEnabled(false);
             return w.row[1];
         }},
        {"invisible",
         [](FocusWindow& w) -> Control& {
             w.row[1].setVisible(false);
             return w.row[1];
         }},
        {"in a hidden frame",
         [](FocusWindow& w) -> Control& {
             w.frame.setVisible(false);
             return w.inFrame;
         }},
        {"in a disabled frame",
         [](FocusWindow& w) -> Control& {
             w.frame.setEnabled(false);
             return w.inFrame;
         }},
        {"on a hidden form",
         [](FocusWindow& w) -> Control& {
             w.hide();
             return w.row[1];
         }},
        {"on a disabled form",
         [](FocusWindow& w) -> Control& {
             w.setEnabled(false);
             return w.row[1];
         }},
        {"a label", [](FocusWindow& w) -> Control& { return w.caption; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change the window in ways that would add up, so each gets its own and the
        // fixture's window is left alone.
        HeadlessUi fresh;
        FocusWindow& w = fresh.app.form<FocusWindow>();
        w.show();
        Control& target = c.prepare(w);
        // Read after prepare(), since hiding or disabling the form can move the focus by itself.
        // Only the refused setFocus() must leave it where it is.
        const Control* before = fresh.focused();
        EXPECT_FALSE(target.canFocus());
        EXPECT_FALSE(target.setFocus());
        EXPECT_EQ(fresh.focused(), before);
        // The click may be accepted or refused; the check fails only when it is accepted and the
        // target ends up with the focus.
        EXPECT_FALSE(fresh.click(target) && target.hasFocus());
    }
}

TEST_F(FocusTest, TabFollowsCreationOrderSkippingWhatCannotTakeTheFocusAndWraps) {
    EXPECT_EQ(ui.focusedName(), "first");
    window.row[1].setEnabled(false);
    window.row[2].setTabStop(false);
    // From first, Tab passes caption and frame to inFrame and row(0); row(1) is disabled and
    // row(2) is no tab stop, so the walk wraps to first and goes on to inFrame.
    EXPECT_EQ(tabWalk(4), (std::vector<std::string>{"inFrame", "row(0)", "first", "inFrame"}));
    // Goes back from inFrame, where the walk above ended: first, then round the start of the order
    // to row(0).
    EXPECT_EQ(tabWalk(2, kShiftMask), (std::vector<std::string>{"first", "row(0)"}));
    // SetFocus is not bound by TabStop.
    EXPECT_TRUE(window.row[2].setFocus());
}

TEST_F(FocusTest, SettingATabIndexMovesTheOthers) {
    // The last control moves to the front and those before it shift by one, so first goes from 0
    // to 1. Tab from first still leads to inFrame and row(0), whose order among themselves is
    // unchanged.
    window.row[2].setTabIndex(0);
    EXPECT_EQ(window.row[2].tabIndex(), 0);
    EXPECT_EQ(window.first.tabIndex(), 1);
    window.first.setFocus();
    EXPECT_EQ(tabWalk(2), (std::vector<std::string>{"inFrame", "row(0)"}));
    window.inFrame.setTabIndex(99);  // beyond the end: last
    EXPECT_EQ(window.inFrame.tabIndex(), static_cast<int>(window.tabOrder().size()) - 1);
}

TEST_F(FocusTest, ReloadRestoresTheCreationTabOrder) {
    window.row[2].setTabIndex(0);
    // No handler here can cancel, so the unload must succeed. form<FocusWindow>() then loads
    // again, and load() copies the creation order over the changed tab order.
    ASSERT_TRUE(window.unload());
    FocusWindow& again = ui.app.form<FocusWindow>();
    EXPECT_EQ(again.first.tabIndex(), 0);
    EXPECT_EQ(again.row[2].tabIndex(), static_cast<int>(again.tabOrder().size()) - 1);
}

TEST_F(FocusTest, HidingTheFrameWithTheFocusMovesTheFocusOn) {
    window.inFrame.setFocus();
    // The hidden frame takes inFrame with it, and the focus goes on to the next control in tab
    // order that can take it, not back to first.
    window.frame.setVisible(false);
    EXPECT_EQ(ui.focusedName(), "row(0)");
}

// The three options share one frame, which makes them a group with a text box on either side, so a
// test can see where Tab enters and leaves it.
class OptionWindow : public Form {
  public:
    explicit OptionWindow(Application& app) : Form(app, "options") {
        // One handler serves the whole array and receives the index of the element clicked.
        opt.onClick = [this](int index) { clicks.push_back(index); };
    }
    TextBox before{*this, "before"};
    Frame group{*this, "group"};
    ControlArray<OptionButton> opt{*this, "opt", 0, 2};
    TextBox after{*this, "after"};
    std::vector<int> clicks;

  protected:
    void design() override {
        for (OptionButton& option : opt) option.setContainer(group);
    }
};

TEST(OptionGroupFocus, TabVisitsAGroupOnceAtItsChosenOptionAndArrowsChoose) {
    HeadlessUi ui;
    OptionWindow& w = ui.app.form<OptionWindow>();
    w.show();
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "opt(0)") << "no option chosen: the first one";
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "after");

    // Choosing from code fires Click, which puts the 2 in clicks. With option 2 chosen, Tab from
    // before must enter the group there and not at its first option.
    w.opt[2].setValue(true);
    w.before.setFocus();
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "opt(2)");
    ui.pressKey(kKeyDown);  // wraps to the first option of the group and chooses it
    EXPECT_EQ(ui.focusedName(), "opt(0)");
    EXPECT_TRUE(w.opt[0].value());
    EXPECT_FALSE(w.opt[2].value());
    // The 2 comes from setValue() and the 0 from the arrow key. The earlier Tab onto opt(0) added
    // nothing, so landing on an option by Tab does not choose it.
    EXPECT_EQ(w.clicks, (std::vector<int>{2, 0}));
}

// Has no controls of its own, so any focus seen while it is shown belongs to a child.
class MainWindow : public Form {
  public:
    explicit MainWindow(Application& app) : Form(app, "main") {}

  protected:
    void design() override { setMdiContainer(true); }
};

class ChildWindow : public Form {
  public:
    explicit ChildWindow(Application& app) : Form(app, "child") {}
    TextBox field{*this, "field"};

  protected:
    // form<MainWindow>() loads the main window first if needed. That order matters: setMdiParent()
    // throws unless the parent's design() has already made it an MDI container.
    void design() override { setMdiParent(app().form<MainWindow>()); }
};

TEST(MdiFocus, AChildOfAHiddenMainWindowCannotTakeTheFocus) {
    HeadlessUi ui;
    MainWindow& main = ui.app.form<MainWindow>();
    ChildWindow& child = ui.app.form<ChildWindow>();
    // Marks the child visible, but isShown() also asks the main window, so show() does not
    // activate it yet.
    child.show();
    EXPECT_FALSE(child.field.canFocus()) << "the main window is not shown yet";
    main.show();
    EXPECT_EQ(ui.app.activeForm(), &child) << "the main window passes activation to its child";
    EXPECT_EQ(ui.focusedName(), "field");
    // The child keeps its own visible flag, yet no longer counts as shown, so neither window is
    // left to be active.
    main.hide();
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(ui.app.activeForm(), nullptr);
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// A frame that folds to its caption row, a field on the form below the window's bottom edge,
// and the underlined letters of captions.
class FoldWindow : public Form {
  public:
    explicit FoldWindow(Application& app) : Form(app, "fold") {
        // The buttons report by name, so a test can tell a press from a mere move of the focus.
        print.onClick = [this] { pressed.push_back("print"); };
        erase.onClick = [this] { pressed.push_back("erase"); };
        copy.onClick = [this] { pressed.push_back("copy"); };
        plain.onClick = [this] { pressed.push_back("plain"); };
    }
    // Tab order follows these declarations: folded and below come between top and bottom, so a
    // walk from top to bottom must pass both. nameLabel stands right before name, the field that
    // its letter leads to.
    TextBox top{*this, "top"};
    ListBox rows{*this, "rows"};
    Frame fold{*this, "fold"};
    TextBox folded{*this, "folded"};
    TextBox below{*this, "below"};
    TextBox bottom{*this, "bottom"};
    Label nameLabel{*this, "nameLabel"};
    TextBox name{*this, "name"};
    CommandButton print{*this, "print"};
    CommandButton erase{*this, "erase"};
    CommandButton copy{*this, "copy"};
    CommandButton plain{*this, "plain"};
    CheckBox passive{*this, "passive"};
    std::vector<std::string> pressed;

  protected:
    void design() override {
        move(0, 0, 6000, 4000);
        top.move(100, 100, 1000, 285);
        rows.move(4000, 100, 1500, 1200);
        for (const char* row : {"ALFA", "PERTTI", "TAUNO"}) rows.addItem(row);
        // Folded, the frame is 400 high and its field starts at 1200. At the height of 2000 that a
        // test sets, the field ends at 1200 + 285 = 1485 and is in sight.
        fold.move(100, 500, 3000, 400);
        folded.setContainer(fold);
        folded.move(100, 1200, 1000, 285);  // below the folded frame's height
        below.move(100, 8000, 1000, 285);   // below the window's bottom
        bottom.move(100, 1000, 1000, 285);
        nameLabel.move(1500, 100, 800, 255);
        nameLabel.setCaption("&Nimi");
        name.move(2400, 100, 1000, 285);
        print.move(1500, 1500, 1000, 400);
        print.setCaption("&Tulosta kopio");
        erase.move(1500, 2000, 1000, 400);
        erase.setCaption("&Poista lasku");
        copy.move(2600, 2000, 1000, 400);
        copy.setCaption("&Kopio");
        plain.move(2600, 1500, 1000, 400);
        // A doubled ampersand shows one and marks no letter, so Alt+D must find nothing.
        plain.setCaption("R&&D");
        passive.move(2600, 2500, 1500, 400);
        // The marked letter is the a, so this caption does not compete with erase for Alt+P.
        passive.setCaption("P&assiivinen");
    }
};

// Only the controls named stay tab stops.
void keepTabStops(FoldWindow& w, const std::vector<Control*>& stops) {
    // Compares addresses and sets the property on every control, also turning it on for those
    // named. Call it once the form is loaded, because a load resets tab stops.
    for (Control* control : w.controls()) {
        control->setTabStop(std::find(stops.begin(), stops.end(), control) != stops.end());
    }
}

TEST(TabVisibility, TabAndShiftTabPassControlsTheUserCannotSeeAndTheCodeMayStillFocusThem) {
    HeadlessUi ui;
    FoldWindow& w = ui.app.form<FoldWindow>();
    w.show();
    keepTabStops(w, {&w.top, &w.bottom, &w.folded, &w.below});
    ASSERT_EQ(ui.focusedName(), "top");
    // Creation order puts folded and below before bottom, but both are out of sight, so one press
    // goes from top to bottom.
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "bottom");
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "top");
    ui.pressKey(kKeyTab, kShiftMask);
    EXPECT_EQ(ui.focusedName(), "bottom");
    // Opened, the frame shows its field, and Tab reaches it.
    w.fold.setHeight(2000);
    // The Shift+Tab above left the focus on bottom; the walk has to start from top to meet folded
    // next.
    w.top.setFocus();
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "folded");
    w.fold.setHeight(400);
    // A program that means to park the focus out of sight still can.
    EXPECT_TRUE(w.below.setFocus());
    EXPECT_TRUE(w.folded.setFocus());
}

// A stop below the window's edge whose focus acts (a save, a jump) is there for the window's own
// key roads: Tab and Shift+Tab never reach it, however the walk turns, and the code still can.
TEST(TabVisibility, TabNeverReachesAStopOutOfSightWhoseFocusActs) {
    HeadlessUi ui;
    FoldWindow& w = ui.app.form<FoldWindow>();
    w.show();
    keepTabStops(w, {&w.top, &w.below, &w.bottom});
    int reached = 0;
    // Reaching below is counted and at once sends the focus to name. As name is no tab stop, a
    // focus found there can only have come through this handler.
    w.below.onGotFocus = [&] {
        ++reached;
        w.name.setFocus();
    };
    ASSERT_EQ(ui.focusedName(), "top");
    // Only top and bottom are in reach, so four presses make two full rounds, and the loop with
    // Shift does the same backwards. The place of below is passed in both directions.
    for (int n = 0; n < 4; ++n) {
        ui.pressKey(kKeyTab);
        EXPECT_NE(ui.focusedName(), "name");
    }
    for (int n = 0; n < 4; ++n) {
        ui.pressKey(kKeyTab, kShiftMask);
        EXPECT_NE(ui.focusedName(), "name");
    }
    EXPECT_EQ(reached, 0);
    // Returns true although the handler has already passed the focus on to name.
    EXPECT_TRUE(w.below.setFocus());
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(ui.focusedName(), "name");
}

TEST(TabVisibility, AWindowWhoseFieldsGiveTabNoMeaningKeepsTheFocusAndTypesNothing) {
    HeadlessUi ui;
    FoldWindow& w = ui.app.form<FoldWindow>();
    w.show();
    // Must follow the load, which turns tab walking back on.
    w.setTabWalks(false);
    w.top.setText("12");
    ui.pressKey(kKeyTab);
    ui.pressKey(kKeyTab, kShiftMask);
    EXPECT_EQ(ui.focusedName(), "top");
    EXPECT_EQ(w.top.text(), "12");
}

TEST(AccessKeys, AltWithAnUnderlinedLetterPressesWhatTheUserSees) {
    struct Case {
        int key;
        int shift;
        const char* focus;  // after the key, from "top"
        const char* pressed;
    };
    const Case cases[] = {
        {'T', kAltMask, "print", "print"},
        {'P', kAltMask, "erase", "erase"},
        {'P', kAltMask | kShiftMask, "erase", "erase"},
        {'N', kAltMask, "name", ""},  // a label's letter leads into its field
        {'A', kAltMask, "passive", ""},
        {'D', kAltMask, "top", ""},  // "&&" is an ampersand
        {'T', 0, "top", ""},         // without Alt a letter is typed
        {'T', kCtrlMask | kAltMask, "top", ""},
        {'X', kAltMask, "top", ""},
    };
    // A new window for each key, because a press moves the focus and would change the starting
    // point of the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.shift);
        HeadlessUi ui;
        FoldWindow& w = ui.app.form<FoldWindow>();
        w.show();
        ui.pressKey(c.key, c.shift);
        EXPECT_EQ(ui.focusedName(), c.focus);
        // An empty string in the table means that no button may report a press.
        EXPECT_EQ(w.pressed, c.pressed[0] == 0 ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.pressed});
        // Alt+A both focuses the check box and ticks it; in the other cases it must stay unticked.
        EXPECT_EQ(w.passive.value(), std::string(c.focus) == "passive" ? kChecked : kUnchecked);
    }
}

TEST(AccessKeys, ADisabledHiddenOrOutOfSightButtonIsNotPressed) {
    HeadlessUi ui;
    FoldWindow& w = ui.app.form<FoldWindow>();
    w.show();
    w.erase.setEnabled(false);
    w.copy.setVisible(false);
    // The window is 4000 high, so the button is still enabled and visible but out of sight.
    w.print.setTop(9000);
    // One key for each kind of refusal: P for the disabled erase, K for the hidden copy, T for
    // print below the edge.
    for (const int key : {'P', 'K', 'T'}) ui.pressKey(key, kAltMask);
    EXPECT_EQ(ui.focusedName(), "top");
    EXPECT_TRUE(w.pressed.empty());
    // A list with the focus leaves Alt letters to the captions: no jump to a row.
    w.erase.setEnabled(true);
    // The list holds a row starting with P (PERTTI), so a jump would show as a listIndex() other
    // than -1. Alt+P must press erase instead.
    w.rows.setFocus();
    ui.pressKey('P', kAltMask);
    EXPECT_EQ(w.pressed, std::vector<std::string>{"erase"});
    EXPECT_EQ(w.rows.listIndex(), -1);
    w.pressed.clear();
    // A swallowed key presses nothing either.
    w.erase.setEnabled(true);
    w.setKeyPreview(true);
    // The key arrives by reference, and setting it to 0 swallows it. Key preview is needed for
    // this handler to run before the focused control's.
    w.onKeyDown = [](int& key, int& shift) {
        if ((shift & kAltMask) != 0) key = 0;
    };
    ui.pressKey('P', kAltMask);
    EXPECT_TRUE(w.pressed.empty());
}

}  // namespace
}  // namespace ui
