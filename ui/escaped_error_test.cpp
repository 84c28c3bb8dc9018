// An error that escapes the handlers of the user's input goes to the application's last stop,
// which tells it; one that escapes a key a handler sends itself goes back to that handler, whose
// own input then ends with it.

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

class Till : public Form {
  public:
    explicit Till(Application& app) : Form(app, "till") {
        // F2 fails; F3 sends F2 and goes on when it returns.
        field.onKeyDown = [this](int& key, int) {
            if (key == kKeyF2) throw std::runtime_error("levy");
            if (key == kKeyF3) {
                this->app().sendKey(kKeyF2);
                wentOn = true;
            }
        };
        save.onClick = [] { throw std::runtime_error("oikeus"); };
    }
    TextBox field{*this, "field"};
    CommandButton save{*this, "save"};
    bool wentOn = false;
};

class Ask : public Form {
  public:
    explicit Ask(Application& app) : Form(app, "ask") {
        answer.onKeyDown = [](int& key, int) {
            if (key == kKeyF2) throw std::runtime_error("kesken");
        };
    }
    TextBox answer{*this, "answer"};
};

class EscapedError : public ::testing::Test {
  protected:
    EscapedError() : till(ui.app.form<Till>()) {
        till.show();
        till.field.setFocus();
        ui.app.onEscapedError = [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::runtime_error& e) {
                told.push_back(e.what());
                return true;
            }
        };
    }
    HeadlessUi ui;
    Till& till;
    std::vector<std::string> told;
};

TEST_F(EscapedError, TheUsersInputIsToldAndTheWindowsGoOn) {
    ui.typeText("12");
    ui.pressKey(kKeyF2);
    // Where the user was: the text typed stays, and the next keys go on typing into it.
    ui.typeText("3");
    EXPECT_EQ(till.field.text(), "123");
    EXPECT_TRUE(ui.click(till.save));
    EXPECT_EQ(told, (std::vector<std::string>{"levy", "oikeus"}));
}

TEST_F(EscapedError, AKeyAHandlerSendsEndsTheHandlersInputInstead) {
    ui.pressKey(kKeyF3);
    EXPECT_EQ(told, std::vector<std::string>{"levy"});
    EXPECT_FALSE(till.wentOn);
}

TEST_F(EscapedError, InsideAModalFormTheInputsAreTheUsersAgain) {
    ui.whenModal("ask", [&] {
        ui.pressKey(kKeyF2);
        ui.app.form<Ask>().hide();
    });
    ui.app.form<Ask>().showModal();
    EXPECT_EQ(told, std::vector<std::string>{"kesken"});
}

TEST_F(EscapedError, AnErrorNotToldGoesOnToTheCaller) {
    ui.app.onEscapedError = [](std::exception_ptr) { return false; };
    EXPECT_THROW(ui.pressKey(kKeyF2), std::runtime_error);
    ui.app.onEscapedError = nullptr;
    EXPECT_THROW(ui.pressKey(kKeyF2), std::runtime_error);
}

}  // namespace
}  // namespace ui
