/*
 * Drives the cash movement dialog by key presses on a test till and checks the answer, the marked
 * option and the effect of the setting. Since the dialog is modal, each run hands its key presses
 * to the driver first and then calls askCashMovement, which returns once a key has closed the
 * dialog. What the dialog showed is copied out while it is open, to be checked afterwards.
 */
#include "sale/cash_movement_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;

class CashMovementChoice : public testing::Test {
  protected:
    CashMovementDialog& dialog() { return t.app.form<CashMovementDialog>(*t); }
    // askCashMovement with the keys the cashier presses in the dialog, and what the dialog
    // looked like while it was open.
    CashMovement choose(const std::vector<int>& keys) {
        t.driver.whenModal("cdrah", [&] {
            // Read before the keys are pressed, since the last one closes the dialog.
            shownCaption = dialog().caption();
            withdrawalEnabled = dialog().Opt[1].enabled();
            depositEnabled = dialog().Opt[2].enabled();
            for (const int key : keys) t.driver.pressKey(key);
        });
        return askCashMovement(*t);
    }

    testing_support::TestTill t;
    std::string shownCaption;
    bool withdrawalEnabled = false;
    bool depositEnabled = false;
};

TEST_F(CashMovementChoice, TheKeysChooseAWithdrawalADepositOrTheWayBack) {
    EXPECT_EQ(choose({ui::kKeyDown, ui::kKeyReturn}), CashMovement::Deposit);
    EXPECT_EQ(shownCaption, " Mitä haluat nyt tehdä ?"_w);
    EXPECT_TRUE(withdrawalEnabled && depositEnabled);
    // The form may be gone or merely unloaded; both pass.
    const ui::Form* unloaded = t.app.findForm("cdrah");
    EXPECT_FALSE(unloaded != nullptr && unloaded->isLoaded());
    EXPECT_EQ(choose({ui::kKeyReturn}), CashMovement::Withdrawal);
    // The withdrawal chosen just before must not carry over into an Esc.
    EXPECT_EQ(choose({ui::kKeyEscape}), CashMovement::None);

    EXPECT_EQ(dialog().Opt[1].caption(), "Nostaa kassasta rahaa");
    EXPECT_EQ(dialog().Opt[2].caption(), "Laittaa kassaan rahaa");
    EXPECT_EQ(dialog().Opt[0].caption(), "Palata takaisin myyntiin");
}

// The option that Enter would take stands out white on black, and only that one.
TEST_F(CashMovementChoice, TheFocusedOptionIsMarked) {
    std::vector<std::string> marked;
    t.driver.whenModal("cdrah", [&] {
        // 0 presses nothing, so the first pass records the option marked on opening; the second
        // Down moves on from option 2 to the way back.
        for (const int key : {0, int{ui::kKeyDown}, int{ui::kKeyDown}}) {
            if (key != 0) t.driver.pressKey(key);
            std::string shown;
            for (const ui::OptionButton& option : dialog().Opt) {
                if (option.backColor() == ui::kBlack && option.foreColor() == ui::kWhite) {
                    shown += std::to_string(option.index());
                } else {
                    EXPECT_EQ(option.backColor(), ui::kColorButtonFace) << option.index();
                }
            }
            marked.push_back(shown);
        }
        t.driver.pressKey(ui::kKeyReturn);
    });
    EXPECT_EQ(askCashMovement(*t), CashMovement::None);
    EXPECT_EQ(marked, (std::vector<std::string>{"1", "2", "0"}));
}

TEST_F(CashMovementChoice, OnlyExactlyOnOffersTheMoneyMovements) {
    // The right word in another letter case counts as off, just as another word does; with both
    // movements disabled, Enter takes the way back.
    for (const char* setting : {"on", "ON", "Ei"}) {
        SCOPED_TRACE(setting);
        t->registry.set("Asiakas", "PanoNosto", setting);
        EXPECT_EQ(choose({ui::kKeyReturn}), CashMovement::None);
        EXPECT_FALSE(withdrawalEnabled || depositEnabled);
    }
}

}  // namespace
}  // namespace sale
