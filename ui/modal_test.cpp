// showModal runs a nested loop until the form hides; headless, the loop is the script the test
// queued for the form.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

// A login-like window: Enter with a code hides it.
class AskCode : public Form {
  public:
    explicit AskCode(Application& app) : Form(app, "ask") {
        code.onKeyPress = [this](int& c) {
            if (c != kKeyReturn) return;
            c = 0;
            if (!code.text().empty()) {
                accepted = code.text();
                hide();
            }
        };
    }
    TextBox code{*this, "code"};
    std::string accepted;
};

class Owner : public Form {
  public:
    explicit Owner(Application& app) : Form(app, "owner") {}
    TextBox field{*this, "field"};
    TextBox other{*this, "other"};
};

class ModalTest : public ::testing::Test {
  protected:
    ModalTest() : owner(ui.app.form<Owner>()) {
        owner.show();
        owner.other.setFocus();
    }
    HeadlessUi ui;
    Owner& owner;
};

TEST_F(ModalTest, ReturnsWhenTheScriptHidesTheFormAndTheFocusComesBack) {
    std::vector<std::string> seen;
    ui.whenModal("ask", [&] {
        seen.push_back(ui.focusedName());
        ui.typeText("\r");  // empty: stays open
        ui.typeText("1234\r");
    });
    AskCode& ask = ui.app.form<AskCode>();
    ask.showModal();
    seen.push_back("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"code", "after"}));
    EXPECT_EQ(ask.accepted, "1234");
    EXPECT_FALSE(ask.isModal());
    EXPECT_EQ(ui.app.activeForm(), &owner);
    EXPECT_EQ(ui.focusedName(), "other");
    EXPECT_EQ(ui.backend.pendingModalScripts(), 0);
}

// A dialog that a window's key opens over a field: the field neither leaves nor enters, so that
// what its entry set up stays; outside the hold, the same dialog makes the field leave and enter.
TEST_F(ModalTest, AFieldHeldOverADialogNeitherLeavesNorEntersUnlessTheFocusComesBackElsewhere) {
    std::vector<std::string> events;
    for (TextBox* box : {&owner.field, &owner.other}) {
        box->onGotFocus = [&events, box] { events.push_back("enter " + box->name()); };
        box->onLostFocus = [&events, box] { events.push_back("leave " + box->name()); };
    }
    AskCode& ask = ui.app.form<AskCode>();
    // The dialog answered; then, still on the key that opened it, the window may move the focus.
    const auto askOver = [&](bool held, const std::function<void()>& afterwards) {
        ui.whenModal("ask", [&] { ui.typeText("1\r"); });
        if (held) {
            const Application::HeldFocus hold(ui.app);
            ask.showModal();
            if (afterwards) afterwards();
        } else {
            ask.showModal();
        }
    };

    askOver(true, nullptr);
    EXPECT_EQ(ui.focusedName(), "other");
    EXPECT_TRUE(events.empty());

    // The focus goes on to another field of the window: the held one leaves first.
    askOver(true, [&] { owner.field.setFocus(); });
    EXPECT_EQ(ui.focusedName(), "field");
    EXPECT_EQ(events, (std::vector<std::string>{"leave other", "enter field"}));
    EXPECT_EQ(ui.app.previousControl(), &owner.other);

    events.clear();
    askOver(false, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"leave field", "enter field"}));
}

TEST_F(ModalTest, UnloadingTheFormAlsoEndsTheLoop) {
    AskCode& ask = ui.app.form<AskCode>();
    ui.whenModal("ask", [&] { ask.unload(); });
    ask.showModal();
    EXPECT_FALSE(ask.isLoaded());
}

class Confirm : public Form {
  public:
    explicit Confirm(Application& app) : Form(app, "confirm") {
        yes.onClick = [this] { hide(); };
    }
    CommandButton yes{*this, "yes"};
};

TEST_F(ModalTest, ScriptsRunInOrderAndNest) {
    std::vector<std::string> order;
    AskCode& ask = ui.app.form<AskCode>();
    Confirm& confirm = ui.app.form<Confirm>();
    ui.whenModal("ask", [&] {
        order.push_back("first");
        ui.whenModal("confirm", [&] {
            order.push_back("nested in " + ui.focusedName());
            ui.pressKey(kKeyReturn);  // presses the focused button, which hides the form
        });
        confirm.showModal();
        order.push_back("back in " + ui.focusedName());
        ui.typeText("1\r");
    });
    ui.whenModal("ask", [&] {
        order.push_back("second");
        ask.hide();
    });
    ask.showModal();
    ask.showModal();
    EXPECT_EQ(order,
              (std::vector<std::string>{"first", "nested in yes", "back in code", "second"}));
    EXPECT_EQ(ui.backend.pendingModalScripts(), 0);
}

TEST_F(ModalTest, AModalFormLeftOpenOrWithoutAScriptIsAFaultOfTheTest) {
    AskCode& ask = ui.app.form<AskCode>();
    EXPECT_THROW(ask.showModal(), std::logic_error);
    ask.hide();
    ui.whenModal("ask", [&] { ui.typeText("12"); });
    EXPECT_THROW(ask.showModal(), std::logic_error);
    EXPECT_FALSE(ask.isModal());
}

TEST_F(ModalTest, AFormThatHidesItselfWhileShowingNeedsNoScript) {
    AskCode& ask = ui.app.form<AskCode>();
    ask.onActivate = [&] { ask.hide(); };
    ask.showModal();
    EXPECT_FALSE(ask.visible());
}

}  // namespace
}  // namespace ui
