#include "sale/customer_code_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/write_mode_scope.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/commit_till.h"
#include "tests/support/numbered_messages.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CommitTill;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// The sale window on its own, with the customer "100" in the register and the menu switch
// recorded.
class CustomerCodeField : public testing::Test {
  protected:
    CustomerCodeField() {
        products::ProductRecord coffee = sampleProduct("1001", "KAHVI");
        coffee.salesPrice = money("10.00");
        c.data.addProduct(coffee);
        core::WriteModeScope bracket(*c);
        core::findOrCreateKeyRecord(*c, "A100");
        bracket.commit();
        c->settingsLoadedTime = c.t.clock->now();
        c.t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        w().show();
        w().Tkoodi0.setFocus();
    }
    SaleWindow& w() { return c.w(); }
    std::string focused() { return c.t.driver.focusedName(); }
    void press(int key) { c.t.driver.pressKey(key); }
    void toCustomer() {
        press(ui::kKeyUp);
        ASSERT_EQ(focused(), "akoodi0");
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : c.t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }

    CommitTill c;
    std::vector<int16_t> jobs;
};

// Up from the product code leads into the customer code, which shows the focus as every field
// does; each key out of it ends in a usable window.
TEST_F(CustomerCodeField, EveryKeyOutOfTheCustomerCodeEndsInAUsableWindow) {
    toCustomer();
    EXPECT_EQ(w().akoodi0.backColor(), ui::kBlack);
    EXPECT_EQ(w().akoodi0.foreColor(), ui::kWhite);
    EXPECT_TRUE(w().Nuoli[10].visible());
    EXPECT_NE(w().ohje.caption().find("Anna asiakas"), std::string::npos) << w().ohje.caption();

    // Enter on an empty code: the anonymous customer, and the product code again.
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(w().akoodi0.text(), "*");
    EXPECT_EQ(w().akoodi0.backColor(), ui::kWhite);
    EXPECT_TRUE(w().Tkoodi0.enabled());

    // A customer of the register is taken.
    toCustomer();
    c.t.driver.typeText("100");
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(w().akoodi0.text(), "100");

    // A code the register lacks opens the empty frame for a new customer, which is stored only
    // when its notes are left; back from the contact text nothing was created.
    toCustomer();
    c.t.driver.typeText("555");
    press(ui::kKeyReturn);
    EXPECT_TRUE(c.t.boxes.shown().empty());
    EXPECT_EQ(focused(), "asrek(0)");
    EXPECT_EQ(w().Asframe.height(), 6330);
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "akoodi0");
    EXPECT_LE(core::findKeyIndexPosition(*c, "A555"), 0);

    // A one-off note goes on as the anonymous customer.
    press(ui::kKeyEscape);
    EXPECT_EQ(w().akoodi0.text(), "");
    c.t.driver.typeText("*Matti");
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(w().akoodi0.text(), "*");
    EXPECT_EQ(w().Asframe.caption(), "Merkintä  MATTI"_w);

    // Up with no voucher open: back to the menu.
    toCustomer();
    press(ui::kKeyUp);
    EXPECT_EQ(jobs, std::vector<int16_t>{0});
    EXPECT_EQ(w().akoodi0.text(), "");
    EXPECT_TRUE(w().Tkoodi0.enabled());
}

// With a voucher open Up cannot leave the sale: message 28, then the key works as Enter and the
// sale goes on with its line.
TEST_F(CustomerCodeField, UpWithAVoucherOpenReturnsToTheSale) {
    c.t.driver.typeText("1001");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    ASSERT_EQ(c->sale.saleLineCount, 1);
    toCustomer();
    press(ui::kKeyUp);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(28)});
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(c->sale.saleLineCount, 1);
    EXPECT_EQ(core::formatTwoDecimals(c->sale.payment.exactTotal), "10.00");
    // The customer unchanged: no re-pricing is pending.
    EXPECT_EQ(w().repricedForCustomer(), "");
}

}  // namespace
}  // namespace sale
