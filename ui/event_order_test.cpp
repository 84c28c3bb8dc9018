// The order of events that the windows rely on, one table of cases on one small window.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

class Probe : public Form {
  public:
    // The body assigns handlers only, so they are in place before the first load and outlast an
    // unload. log_ is declared last but is still bound before this body runs, and the lambdas
    // reach it through this.
    Probe(Application& app, Log& log) : Form(app, "probe"), log_(log) {
        // watch(a) must run before the two special handlers for a below. It fills the same slots,
        // so a later call would replace them and the two flags would do nothing.
        watch(a);
        watch(b);
        watch(list);
        watch(opt1);
        watch(opt2);
        watch(check);
        onLoad = [this] { log_.push_back("probe.Load"); };
        onResize = [this] { log_.push_back("probe.Resize"); };
        onActivate = [this] { log_.push_back("probe.Activate"); };
        onDeactivate = [this] { log_.push_back("probe.Deactivate"); };
        onKeyDown = [this](int& key, int&) {
            log_.push_back("probe.KeyDown " + std::to_string(key));
        };
        onKeyPress = [this](int& c) { log_.push_back("probe.KeyPress " + std::to_string(c)); };
        onKeyUp = [this](int& key, int&) { log_.push_back("probe.KeyUp " + std::to_string(key)); };
        // Replaces the handler from watch(a). The line is logged before setFocus(), because the
        // focus events fire inside that call: the log reads a.KeyDown 13, a.LostFocus, b.GotFocus.
        a.onKeyDown = [this](int& key, int&) {
            log_.push_back("a.KeyDown " + std::to_string(key));
            if (key == kKeyReturn && enterMovesOn) b.setFocus();
        };
        // postKey() only queues the Enter. The table expects a.Change for the typed E before
        // a.KeyDown 13 appears.
        a.onKeyPress = [this](int& c) {
            log_.push_back("a.KeyPress " + std::to_string(c));
            if (c == 'E' && eSendsEnter) this->app().postKey(kKeyReturn);
        };
    }

    TextBox a{*this, "a"};
    TextBox b{*this, "b"};
    ListBox list{*this, "list"};
    OptionButton opt1{*this, "opt1"};
    OptionButton opt2{*this, "opt2"};
    CheckBox check{*this, "check"};
    // These two are plain members, which a load does not reset. Each case builds its own Probe, so
    // a flag set by one case is false again in the next.
    bool enterMovesOn = false;
    bool eSendsEnter = false;

  protected:
    // Nothing done here reaches the log: the load test at the end expects no opt1.Click, although
    // opt1 is chosen in this method. Having opt1 chosen from the start lets the opt2 case show
    // that the option losing its value fires no Click.
    void design() override {
        for (const char* row : {"eka", "toka", "kolmas"}) list.addItem(row);
        opt1.setValue(true);
    }

  private:
    // Each lambda holds its own copy of the name, since the local string is gone when watch()
    // returns. The key handlers take their arguments by reference but leave them unchanged, so
    // logging never swallows a key.
    void watch(Control& control) {
        const std::string name = control.name();
        control.onGotFocus = [this, name] { log_.push_back(name + ".GotFocus"); };
        control.onLostFocus = [this, name] { log_.push_back(name + ".LostFocus"); };
        control.onChange = [this, name] { log_.push_back(name + ".Change"); };
        control.onClick = [this, name] { log_.push_back(name + ".Click"); };
        control.onDblClick = [this, name] { log_.push_back(name + ".DblClick"); };
        control.onKeyDown = [this, name](int& key, int&) {
            log_.push_back(name + ".KeyDown " + std::to_string(key));
        };
        control.onKeyPress = [this, name](int& c) {
            log_.push_back(name + ".KeyPress " + std::to_string(c));
        };
        control.onKeyUp = [this, name](int& key, int&) {
            log_.push_back(name + ".KeyUp " + std::to_string(key));
        };
    }
    // The vector belongs to the test, which can empty it between showing the window and acting on
    // it.
    Log& log_;
};

// A second window for the focus to go to. It logs only activation and the focus of its one field,
// so loading it adds nothing to the log.
class Other : public Form {
  public:
    Other(Application& app, Log& log) : Form(app, "other") {
        // log is itself a reference, so [&log] refers to the caller's vector and stays valid after
        // the constructor returns.
        onActivate = [&log] { log.push_back("other.Activate"); };
        onDeactivate = [&log] { log.push_back("other.Deactivate"); };
        field.onGotFocus = [&log] { log.push_back("field.GotFocus"); };
        field.onLostFocus = [&log] { log.push_back("field.LostFocus"); };
    }
    TextBox field{*this, "field"};
};

// act runs on a shown Probe with a focused and the log empty. expected is the whole log
// afterwards, so an extra event fails the case just as a missing one does.
struct Case {
    const char* name;
    std::function<void(HeadlessUi&, Probe&)> act;
    Log expected;
};

TEST(EventOrder, FollowsTheClassicForms) {
    const std::vector<Case> cases = {
        {"focus moves: LostFocus of the old control, then GotFocus of the new",
         [](HeadlessUi&, Probe& p) { p.b.setFocus(); },
         {"a.LostFocus", "b.GotFocus"}},
        {"Text from code fires Change",
         [](HeadlessUi&, Probe& p) { p.b.setText("x"); },
         {"b.Change"}},
        {"Text set to what it already is fires nothing",
         [](HeadlessUi&, Probe& p) { p.b.setText(""); },
         {}},
        {"ListIndex from code fires Click, only when the row changes",
         [](HeadlessUi&, Probe& p) {
             // The first call moves the choice to row 1 and logs one Click; the second finds row 1
             // already chosen and logs nothing.
             p.list.setListIndex(1);
             p.list.setListIndex(1);
         },
         {"list.Click"}},
        {"option Value true from code fires Click on that option only",
         [](HeadlessUi&, Probe& p) { p.opt2.setValue(true); },
         {"opt2.Click"}},
        {"check box Value from code fires Click",
         [](HeadlessUi&, Probe& p) { p.check.setValue(kChecked); },
         {"check.Click"}},
        {"a typed character: KeyDown, KeyPress, the Change it makes, KeyUp",
         [](HeadlessUi& ui, Probe&) { ui.typeText("k"); },
         {"a.KeyDown 75", "a.KeyPress 107", "a.Change", "a.KeyUp 75"}},
        {"with KeyPreview the form sees each key event first",
         [](HeadlessUi& ui, Probe& p) {
             // KeyDown and KeyUp carry the key, KeyPress the character: "K" gives 75 for both,
             // while "k" in the case above gives 75 and 107. Without this switch the form's own
             // key handlers stay silent, as the other cases show.
             p.setKeyPreview(true);
             ui.typeText("K");
         },
         {"probe.KeyDown 75", "a.KeyDown 75", "probe.KeyPress 75", "a.KeyPress 75", "a.Change",
          "probe.KeyUp 75", "a.KeyUp 75"}},
        {"Tab moves the focus by tab order after KeyDown; KeyUp reaches the new control",
         [](HeadlessUi& ui, Probe&) { ui.pressKey(kKeyTab); },
         {"a.KeyDown 9", "a.LostFocus", "b.GotFocus", "b.KeyUp 9"}},
        {"Enter in a single-line box is only reported, nothing changes",
         [](HeadlessUi& ui, Probe&) { ui.pressKey(kKeyReturn); },
         {"a.KeyDown 13", "a.KeyPress 13", "a.KeyUp 13"}},
        {"Enter moving the focus in KeyDown: KeyPress to the old control, KeyUp to the new",
         [](HeadlessUi& ui, Probe& p) {
             p.enterMovesOn = true;
             ui.pressKey(kKeyReturn);
         },
         {"a.KeyDown 13", "a.LostFocus", "b.GotFocus", "a.KeyPress 13", "b.KeyUp 13"}},
        {"a key posted while a key is handled comes after the character is typed",
         [](HeadlessUi& ui, Probe& p) {
             // E is 69. Its KeyPress posts key 13, the E then enters the box (a.Change), the whole
             // 13 sequence runs, and only then comes a.KeyUp 69.
             p.eSendsEnter = true;
             ui.typeText("E");
         },
         {"a.KeyDown 69", "a.KeyPress 69", "a.Change", "a.KeyDown 13", "a.KeyPress 13",
          "a.KeyUp 13", "a.KeyUp 69"}},
        {"SetFocus on a disabled control fails without events",
         [](HeadlessUi&, Probe& p) {
             // The focus is on a, so disabling b moves nothing and logs nothing. Disabling a
             // itself, in the next case, does move the focus.
             p.b.setEnabled(false);
             EXPECT_FALSE(p.b.setFocus());
         },
         {}},
        {"disabling the control with the focus moves the focus on by tab order",
         [](HeadlessUi&, Probe& p) { p.a.setEnabled(false); },
         {"a.LostFocus", "b.GotFocus"}},
        {"a click on a list row: focus, then Click",
         [](HeadlessUi& ui, Probe& p) { ui.clickItem(p.list, 2); },
         {"a.LostFocus", "list.GotFocus", "list.Click"}},
        {"a double click on a row: Click, then DblClick",
         [](HeadlessUi& ui, Probe& p) { ui.doubleClickItem(p.list, 0); },
         {"a.LostFocus", "list.GotFocus", "list.Click", "list.DblClick"}},
        {"a double click reported press by press: one Click, then DblClick",
         [](HeadlessUi& ui, Probe& p) {
             // Calls the Application directly, one press at a time, and must give the same log as
             // doubleClickItem() in the case above.
             EXPECT_TRUE(ui.app.clickItem(p.list, 0));
             EXPECT_TRUE(ui.app.secondClick(p.list));
         },
         {"a.LostFocus", "list.GotFocus", "list.Click", "list.DblClick"}},
        {"the second press on a disabled control fires nothing",
         [](HeadlessUi& ui, Probe& p) {
             p.b.setEnabled(false);
             EXPECT_FALSE(ui.app.secondClick(p.b));
         },
         {}},
        {"Down in a list moves the row and fires Click before KeyUp",
         [](HeadlessUi& ui, Probe& p) {
             // The first two expected lines come from this call, not from the key.
             p.list.setFocus();
             ui.pressKey(kKeyDown);
         },
         {"a.LostFocus", "list.GotFocus", "list.KeyDown 40", "list.Click", "list.KeyUp 40"}},
        {"another form shown: focus leaves, Deactivate, Activate, focus arrives",
         [](HeadlessUi& ui, Probe&) { ui.app.existingForm<Other>()->show(); },
         {"a.LostFocus", "probe.Deactivate", "other.Activate", "field.GotFocus"}},
        {"the active form hidden: the one behind it is activated with its last control",
         [](HeadlessUi& ui, Probe&) {
             // The pointer can be dereferenced because the loop below loads Other before Probe in
             // every case.
             Other& other = *ui.app.existingForm<Other>();
             other.show();
             other.hide();
         },
         {"a.LostFocus", "probe.Deactivate", "other.Activate", "field.GotFocus", "field.LostFocus",
          "other.Deactivate", "probe.Activate", "a.GotFocus"}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new HeadlessUi for each case keeps disabled controls, chosen rows and shown windows
        // from leaking into the next.
        HeadlessUi ui;
        Log log;
        ui.app.form<Other>(log);
        Probe& probe = ui.app.form<Probe>(log);
        probe.show();
        // Every expected log assumes that a has the focus, so a failure here ends the whole test
        // instead of one case.
        ASSERT_EQ(ui.focusedName(), "a");
        // Drops the Load, Resize, Activate and GotFocus lines that showing the window has just
        // logged.
        log.clear();
        c.act(ui, probe);
        EXPECT_EQ(log, c.expected);
    }
}

// The order follows Form::show(): load() runs onLoad, the first show after a load fires Resize,
// and activation with the focus comes last.
TEST(EventOrder, ShowingAFormLoadsResizesActivatesAndFocusesTheFirstControl) {
    HeadlessUi ui;
    Log log;
    Probe& probe = ui.app.form<Probe>(log);
    probe.show();
    EXPECT_EQ(log, (Log{"probe.Load", "probe.Resize", "probe.Activate", "a.GotFocus"}));
}

}  // namespace
}  // namespace ui
