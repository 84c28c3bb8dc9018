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
    const ui::Form* unloaded = t.app.findForm("cdrah");
    EXPECT_FALSE(unloaded != nullptr && unloaded->isLoaded());
    EXPECT_EQ(choose({ui::kKeyReturn}), CashMovement::Withdrawal);
    EXPECT_EQ(choose({ui::kKeyEscape}), CashMovement::None);

    EXPECT_EQ(dialog().Opt[1].caption(), "Nostaa kassasta rahaa");
    EXPECT_EQ(dialog().Opt[2].caption(), "Laittaa kassaan rahaa");
    EXPECT_EQ(dialog().Opt[0].caption(), "Palata takaisin myyntiin");
}

TEST_F(CashMovementChoice, OnlyExactlyOnOffersTheMoneyMovements) {
    for (const char* setting : {"on", "ON", "Ei"}) {
        SCOPED_TRACE(setting);
        t->registry.set("Asiakas", "PanoNosto", setting);
        EXPECT_EQ(choose({ui::kKeyReturn}), CashMovement::None);
        EXPECT_FALSE(withdrawalEnabled || depositEnabled);
    }
}

}  // namespace
}  // namespace sale
