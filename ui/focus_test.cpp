// Which controls can take the focus, and where Tab takes it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

class FocusWindow : public Form {
  public:
    explicit FocusWindow(Application& app) : Form(app, "focus") {}
    TextBox first{*this, "first"};
    Label caption{*this, "caption"};
    Frame frame{*this, "frame"};
    TextBox inFrame{*this, "inFrame"};
    ControlArray<TextBox> row{*this, "row", 0, 2};

  protected:
    void design() override { inFrame.setContainer(frame); }
};

class FocusTest : public ::testing::Test {
  protected:
    FocusTest() : window(ui.app.form<FocusWindow>()) { window.show(); }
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
        std::function<Control&(FocusWindow&)> prepare;
    };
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
        HeadlessUi fresh;
        FocusWindow& w = fresh.app.form<FocusWindow>();
        w.show();
        Control& target = c.prepare(w);
        const Control* before = fresh.focused();
        EXPECT_FALSE(target.canFocus());
        EXPECT_FALSE(target.setFocus());
        EXPECT_EQ(fresh.focused(), before);
        EXPECT_FALSE(fresh.click(target) && target.hasFocus());
    }
}

TEST_F(FocusTest, TabFollowsCreationOrderSkippingWhatCannotTakeTheFocusAndWraps) {
    EXPECT_EQ(ui.focusedName(), "first");
    window.row[1].setEnabled(false);
    window.row[2].setTabStop(false);
    EXPECT_EQ(tabWalk(4), (std::vector<std::string>{"inFrame", "row(0)", "first", "inFrame"}));
    EXPECT_EQ(tabWalk(2, kShiftMask), (std::vector<std::string>{"first", "row(0)"}));
    // SetFocus is not bound by TabStop.
    EXPECT_TRUE(window.row[2].setFocus());
}

TEST_F(FocusTest, SettingATabIndexMovesTheOthers) {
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
    ASSERT_TRUE(window.unload());
    FocusWindow& again = ui.app.form<FocusWindow>();
    EXPECT_EQ(again.first.tabIndex(), 0);
    EXPECT_EQ(again.row[2].tabIndex(), static_cast<int>(again.tabOrder().size()) - 1);
}

TEST_F(FocusTest, HidingTheFrameWithTheFocusMovesTheFocusOn) {
    window.inFrame.setFocus();
    window.frame.setVisible(false);
    EXPECT_EQ(ui.focusedName(), "row(0)");
}

class OptionWindow : public Form {
  public:
    explicit OptionWindow(Application& app) : Form(app, "options") {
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

    w.opt[2].setValue(true);
    w.before.setFocus();
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "opt(2)");
    ui.pressKey(kKeyDown);  // wraps to the first option of the group and chooses it
    EXPECT_EQ(ui.focusedName(), "opt(0)");
    EXPECT_TRUE(w.opt[0].value());
    EXPECT_FALSE(w.opt[2].value());
    EXPECT_EQ(w.clicks, (std::vector<int>{2, 0}));
}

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
    void design() override { setMdiParent(app().form<MainWindow>()); }
};

TEST(MdiFocus, AChildOfAHiddenMainWindowCannotTakeTheFocus) {
    HeadlessUi ui;
    MainWindow& main = ui.app.form<MainWindow>();
    ChildWindow& child = ui.app.form<ChildWindow>();
    child.show();
    EXPECT_FALSE(child.field.canFocus()) << "the main window is not shown yet";
    main.show();
    EXPECT_EQ(ui.app.activeForm(), &child) << "the main window passes activation to its child";
    EXPECT_EQ(ui.focusedName(), "field");
    main.hide();
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(ui.app.activeForm(), nullptr);
}

}  // namespace
}  // namespace ui
