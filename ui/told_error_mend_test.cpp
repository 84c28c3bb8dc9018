// A handler that an error is leaving may leave a mend for its window: it runs once the error has
// been told, after the box, and never for an error that is not told.

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

// F2 runs a step that shows its helper box and fails; the step's handler leaves the mend that
// hides the box and gives the focus back to the field.
class Step : public Form {
  public:
    explicit Step(Application& app) : Form(app, "step") {
        field.onKeyDown = [this](int& key, int) {
            if (key != kKeyF2) return;
            helper.setVisible(true);
            helper.setFocus();
            try {
                throw std::runtime_error(failure);
            } catch (...) {
                this->app().mendAfterToldError([this] {
                    order.push_back("mend");
                    if (mendFails) throw std::runtime_error("korjaus");
                    helper.setVisible(false);
                    field.setFocus();
                });
                throw;
            }
        };
    }
    TextBox field{*this, "field"};
    TextBox helper{*this, "helper"};
    std::string failure = "levy";
    bool mendFails = false;
    std::vector<std::string> order;
};

class ToldErrorMend : public ::testing::Test {
  protected:
    ToldErrorMend() : step(ui.app.form<Step>()) {
        step.show();
        step.field.setFocus();
        ui.app.onEscapedError = [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::runtime_error& e) {
                step.order.push_back(std::string("told ") + e.what());
                // The box is shown over the window as the failed step left it.
                EXPECT_TRUE(step.helper.visible());
                return true;
            }
        };
    }
    HeadlessUi ui;
    Step& step;
};

TEST_F(ToldErrorMend, TheMendPutsTheWindowRightAfterTheBox) {
    ui.pressKey(kKeyF2);
    EXPECT_EQ(step.order, (std::vector<std::string>{"told levy", "mend"}));
    EXPECT_FALSE(step.helper.visible());
    EXPECT_EQ(ui.app.activeControl(), &step.field);
    // Once only: the next told error runs no mend of the first.
    step.order.clear();
    ui.pressKey(kKeyF2);
    EXPECT_EQ(step.order, (std::vector<std::string>{"told levy", "mend"}));
}

TEST_F(ToldErrorMend, AMendThatFailsIsToldInTurnAndNotRunAgain) {
    step.mendFails = true;
    ui.pressKey(kKeyF2);
    EXPECT_EQ(step.order, (std::vector<std::string>{"told levy", "mend", "told korjaus"}));
}

TEST_F(ToldErrorMend, AnErrorNotToldTakesItsMendWithIt) {
    ui.app.onEscapedError = [](std::exception_ptr) { return false; };
    EXPECT_THROW(ui.pressKey(kKeyF2), std::runtime_error);
    step.field.setFocus();
    ui.app.onEscapedError = nullptr;
    EXPECT_THROW(ui.pressKey(kKeyF2), std::runtime_error);
    ui.app.onEscapedError = [this](std::exception_ptr) {
        step.order.push_back("told");
        return true;
    };
    step.order.clear();
    step.failure = "toinen";
    step.helper.setVisible(false);
    step.field.setFocus();
    ui.pressKey(kKeyF2);
    EXPECT_EQ(step.order, (std::vector<std::string>{"told", "mend"}));
}

}  // namespace
}  // namespace ui
