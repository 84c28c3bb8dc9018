#include "sale/money_amount_field.h"

#include <gtest/gtest.h>

#include <string>

#include "sale/sale_window.h"
#include "tests/support/commit_till.h"
#include "tests/support/numbered_messages.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CommitTill;
using testing_support::numberedPrompt;

// The payment frame asking the amount of a voucher without goods, as the end of the line entry
// opens it.
class MoneyAmountField : public testing::Test {
  protected:
    MoneyAmountField() {
        c->settingsLoadedTime = c.t.clock->now();
        w().show();
        w().akoodi0.setText("*");
    }
    SaleWindow& w() { return c.w(); }
    std::string focused() { return c.t.driver.focusedName(); }
    void press(int key) { c.t.driver.pressKey(key); }
    void open(const std::string& mode, const std::string& amount, bool moneyOnly) {
        c->sale.paymentOnlyMode = moneyOnly ? -1 : 0;
        w().maframe.setCaption(mode);
        w().mtili.setText(amount);
        w().ASYHT.setCaption(amount);
        w().ASYHT.setTag(amount);
        w().maframe.setVisible(true);
        w().mtili.setVisible(true);
        w().mtili.setFocus();
    }

    CommitTill c;
};

TEST_F(MoneyAmountField, TheAmountLeadsToThePaidFieldAndEveryWayOutEndsInLineEntry) {
    struct Case {
        const char* mode;
        bool moneyOnly;
        const char* start;
        const char* help;
    };
    const Case cases[] = {
        {"Käteisnosto", true, "", "nostetaan"},
        {"Käteispano", true, "", "pannaan"},
        {"Myyntitili", false, "120.00", "myyntitiliä"},
    };
    for (const Case& m : cases) {
        SCOPED_TRACE(m.mode);
        const std::string mode = platform::w(m.mode);
        open(mode, m.start, m.moneyOnly);
        EXPECT_EQ(w().mtili.backColor(), ui::kBlack);
        EXPECT_EQ(w().mtili.foreColor(), ui::kWhite);
        EXPECT_NE(w().ohje.caption().find(platform::w(m.help)), std::string::npos)
            << w().ohje.caption();

        c.t.driver.typeText("50,5");
        EXPECT_EQ(w().mtili.text(), "50.5");
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "Annettu(0)");
        EXPECT_EQ(w().ASYHT.caption(), "50.50");
        EXPECT_EQ(w().ASYHT.tag(), "50.50");
        EXPECT_FALSE(w().mtili.visible());

        // Up from the paid field asks the amount again; Up there leaves the frame.
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "mtili");
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "Tkoodi0");
        EXPECT_FALSE(w().maframe.visible());
        EXPECT_EQ(c->sale.paymentOnlyMode, 0);

        // Enter on nothing ends the voucher without a payment.
        open(mode, "", m.moneyOnly);
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "Tkoodi0");
        EXPECT_FALSE(w().maframe.visible());
        EXPECT_EQ(w().myframe.height(), SaleWindow::kLineFrameHeight);
    }
    // A payment above the debt is refused and the debt shown again.
    open("Myyntitili", "120.00", false);
    c.t.driver.typeText("150");
    press(ui::kKeyReturn);
    EXPECT_EQ(c.t.boxes.shown().back().prompt, numberedPrompt(14));
    EXPECT_EQ(w().mtili.text(), "120.00");
    EXPECT_EQ(focused(), "mtili");
}

}  // namespace
}  // namespace sale
