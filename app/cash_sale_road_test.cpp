// A whole cash sale from the keyboard on the headless windows: the program started on an empty
// folder (a new data set is made), signed in, the till sale in front; one product made at the till
// for an unknown code, one counted product scanned, each quantity confirmed, Enter on the empty
// code, 50 paid. The journal, the stock, the number series, the drawer and the receipt are read
// back, and option 0 welcomes the next customer.

#include <gtest/gtest.h>

#include <string>

#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app {
namespace {

using testing_support::CashSaleRoad;

TEST(CashSaleRoad, TwoProductsAreSoldForCashFromTheFirstCodeToTheNextCustomer) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    program.start();
    ASSERT_EQ(t->signIn.loginCode.trimmed(), "1234");
    road.setSaleStart();
    road.addCountedProduct();
    // The receipt is a till transaction: it prints with its box of the settings ticked.
    t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);

    core::switchModule(*t, core::kSaleJob);
    sale::SaleWindow& w = sale::saleWindow(*t);
    ASSERT_EQ(t.driver.focusedName(), "Tkoodi0");

    t.driver.whenModal("cdnew", [&] { t.driver.typeText(CashSaleRoad::kNewProductKeys); });
    t.driver.typeText(std::string(CashSaleRoad::kNewCode) + "\r");
    ASSERT_EQ(t.driver.focusedName(), "Mkpl");
    t.driver.pressKey(ui::kKeyReturn);
    ASSERT_EQ(t.driver.focusedName(), "Tkoodi0");
    t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r");
    ASSERT_EQ(t.driver.focusedName(), "Mkpl");
    t.driver.pressKey(ui::kKeyReturn);
    ASSERT_EQ(t.driver.focusedName(), "Tkoodi0");
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "13.50");

    t.driver.pressKey(ui::kKeyReturn);
    ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
    EXPECT_EQ(w.Annettu[0].text(), "13.50");
    t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
    ASSERT_EQ(t.driver.focusedName(), "mop(0)");
    EXPECT_EQ(w.mop[0].caption(), "Suoritus on saatu, jatka uudella myyntitapahtumalla  ");
    EXPECT_TRUE(t.boxes.shown().empty());

    road.expectJournalStockAndSeries();
    road.expectKickThenReceipt();

    road.displayed();
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    EXPECT_FALSE(w.maframe.visible());
    EXPECT_NE(road.displayed().find(CashSaleRoad::kWelcome), std::string::npos);
}

}  // namespace
}  // namespace app
