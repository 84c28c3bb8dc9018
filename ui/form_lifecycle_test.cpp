// Forms load on their first reference, stay loaded until unloaded, may refuse to unload, and
// come back with their design values; an MDI main window takes its children with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

// The handlers are set once in the constructor and the design values in design(), so the tests can
// tell what a reload restores from what it leaves alone. The modes vector records every query in
// order, refused ones too.
class CodeWindow : public Form {
  public:
    explicit CodeWindow(Application& app) : Form(app, "code") {
        onLoad = [this] { ++loads; };
        onQueryUnload = [this](int& cancel, int mode) {
            modes.push_back(mode);
            if (refuseQuery) cancel = 1;
        };
        onUnload = [this](int& cancel) {
            if (refuseUnload) cancel = 1;
        };
    }
    TextBox code{*this, "code"};
    Label status{*this, "status"};
    ListBox table{*this, "table"};

    int loads = 0;  // the form's own variables outlive an unload, as the classic ones did
    bool refuseQuery = false;
    bool refuseUnload = false;
    std::vector<int> modes;

  protected:
    void design() override {
        setCaption(" Koodi");
        code.setMaxLength(10);
        code.setBackColor(kBlack);
        status.setCaption("valmis");
        status.setVisible(false);
        table.setSorted(true);
    }
};

TEST(FormLifecycle, TheFirstReferenceLoadsAndLaterOnesFindItLoaded) {
    HeadlessUi ui;
    EXPECT_EQ(ui.app.existingForm<CodeWindow>(), nullptr);
    CodeWindow& window = ui.app.form<CodeWindow>();
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(window.visible()) << "loading does not show";
    // The same address and a load count still at 1 show that the second reference neither builds a
    // new form nor runs onLoad again.
    EXPECT_EQ(&ui.app.form<CodeWindow>(), &window);
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(ui.app.findForm("code"), &window);
}

TEST(FormLifecycle, AReloadBringsBackTheDesignValuesAndForgetsWhatWasTyped) {
    HeadlessUi ui;
    CodeWindow& window = ui.app.form<CodeWindow>();
    window.show();
    ui.typeText("1234");
    // These calls move values off their design() settings, so the checks after the reload cannot
    // pass on something that was never touched.
    window.status.setVisible(true);
    window.code.setBackColor(kWhite);
    window.table.addItem("rivi");
    window.setCaption("muu");
    // ASSERT, because the reload checks below mean nothing if the form stayed loaded.
    ASSERT_TRUE(window.unload());
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(ui.app.activeForm(), nullptr);

    CodeWindow& again = ui.app.form<CodeWindow>();
    // Unloading leaves the object in place, so the old reference stays valid and loads goes on
    // from 1 to 2.
    EXPECT_EQ(&again, &window);
    EXPECT_EQ(again.loads, 2);
    EXPECT_EQ(again.code.text(), "");
    EXPECT_EQ(again.code.maxLength(), 10);
    EXPECT_EQ(again.code.backColor(), kBlack);
    EXPECT_FALSE(again.status.visible());
    EXPECT_EQ(again.table.listCount(), 0);
    EXPECT_TRUE(again.table.sorted());
    EXPECT_EQ(again.caption(), " Koodi");
    EXPECT_FALSE(again.visible());
}

TEST(FormLifecycle, QueryUnloadOrUnloadCanRefuse) {
    HeadlessUi ui;
    CodeWindow& window = ui.app.form<CodeWindow>();
    window.show();
    window.refuseQuery = true;
    EXPECT_FALSE(ui.close(window));
    window.refuseQuery = false;
    window.refuseUnload = true;
    EXPECT_FALSE(window.unload());
    EXPECT_TRUE(window.isLoaded());
    EXPECT_TRUE(window.visible());
    window.refuseUnload = false;
    EXPECT_TRUE(window.unload());
    // Three attempts leave three modes: the refused close, then unload() stopped by onUnload after
    // its query had passed, then the unload that succeeds.
    EXPECT_EQ(window.modes,
              (std::vector<int>{kUnloadFromControlMenu, kUnloadFromCode, kUnloadFromCode}));
}

class Frame1 : public Form {
  public:
    explicit Frame1(Application& app, std::vector<std::string>& log) : Form(app, "MF") {
        onQueryUnload = [&log](int&, int mode) {
            log.push_back("MF.Query " + std::to_string(mode));
        };
        onUnload = [&log](int&) { log.push_back("MF.Unload"); };
    }

  protected:
    void design() override { setMdiContainer(true); }
};

class Child1 : public Form {
  public:
    Child1(Application& app, std::vector<std::string>& log) : Form(app, "child") {
        onQueryUnload = [this, &log](int& cancel, int mode) {
            // Logged before the refusal is decided, so a refused query still leaves its entry.
            log.push_back("child.Query " + std::to_string(mode));
            if (refuse) cancel = 1;
        };
        onUnload = [&log](int&) { log.push_back("child.Unload"); };
    }
    bool refuse = false;

  protected:
    // The frame is dereferenced without a null test, so a Frame1 must exist before this form
    // loads; the test below references it first.
    void design() override { setMdiParent(*app().existingForm<Frame1>()); }
};

TEST(FormLifecycle, AnMdiMainWindowAsksAndUnloadsItsChildrenFirst) {
    HeadlessUi ui;
    std::vector<std::string> log;
    Frame1& main = ui.app.form<Frame1>(log);
    Child1& child = ui.app.form<Child1>(log);
    main.show();
    child.show();

    child.refuse = true;
    EXPECT_FALSE(ui.close(main));
    EXPECT_TRUE(main.isLoaded());
    EXPECT_TRUE(child.isLoaded());
    child.refuse = false;
    EXPECT_TRUE(ui.close(main));
    EXPECT_FALSE(child.isLoaded());
    // The first two entries are the refused close, which the child's answer stops before an Unload
    // runs. The other four are the accepted one: queries go frame then child, unloads child then
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"MF.Query 0", "child.Query 4", "MF.Query 0",
                                             "child.Query 4", "child.Unload", "MF.Unload"}));
}

TEST(FormLifecycle, SizeChangesFireResizeAndScaleSizesFollow) {
    HeadlessUi ui;
    std::vector<std::string> log;
    Frame1& main = ui.app.form<Frame1>(log);
    int resizes = 0;
    main.onResize = [&] { ++resizes; };
    main.move(0, 0, 11950, 8710);
    main.move(100, 100, 11950, 8710);  // moved, not resized
    main.setWindowState(kWindowMinimized);
    // The first move and the minimizing count; the second move keeps 11950 by 8710 and adds
    // nothing.
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(main.scaleWidth(), 11950 - 120);
    main.setMeasuredClientSize(11800, 7000);
    EXPECT_EQ(main.scaleHeight(), 7000);
}

TEST(FormLifecycle, TheBackEndHearsOfRealChangesOnlyAndNotOfTheDesign) {
    HeadlessUi ui;
    // Recording starts before the first reference, so a notice sent during design() would show up
    // beside "loaded code".
    ui.backend.recordNotifications(true);
    CodeWindow& window = ui.app.form<CodeWindow>();
    EXPECT_EQ(ui.backend.notifications(), (std::vector<std::string>{"loaded code"}));
    ui.backend.clearNotifications();
    window.status.setCaption("valmis");  // unchanged
    window.status.setCaption("uusi");
    window.show();
    // Two blanks follow "focus" because no control had it before, and controlLabel(nullptr) is
    // empty. The form and its text box share a name: "shown" and "active" mean the form, "focus"
    // the box.
    EXPECT_EQ(ui.backend.notifications(),
              (std::vector<std::string>{"changed status.Caption", "shown code", "active code",
                                        "focus  -> code"}));
}

}  // namespace
}  // namespace ui
