/*
 * Exercises the amount field mtili through simulated key presses on a whole sale window, checking
 * focus, texts, totals, message boxes and print jobs. The fixture keeps one till with its window
 * for the length of a test, so cases in a loop share state and each one opens the frame anew. Most
 * cases reach the field through open(), which sets mode, amount and totals directly; the account
 * statement test gets there by Enter on the product code instead.
 */
#include "sale/money_amount_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/commit_till.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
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
    // Counts the customer code's arrivals, its own handler kept.
    void countCustomerCodeVisits() {
        // The capture is evaluated before the assignment, so own holds the handler wired until
        // then and the new one calls on to it. Calling this twice in a test would wrap the counter
        // in itself and count each arrival twice.
        w().akoodi0.onGotFocus = [this, own = w().akoodi0.onGotFocus] {
            ++customerCodeVisits;
            if (own) own();
        };
    }
    std::string focused() { return c.t.driver.focusedName(); }
    void press(int key) { c.t.driver.pressKey(key); }
    // Text and totals are in place before the focus is set, because the field's own focus handler
    // has to find the frame as the line entry would leave it. A money movement is marked by
    // paymentOnlyMode -1, a payment by 0.
    void open(const std::string& mode, const std::string& amount, bool moneyOnly) {
        c->sale.paymentOnlyMode = moneyOnly ? -1 : 0;
        sale::showPaymentFrame(*c.t, w(), testing_support::paymentFrameNamed(mode));
        w().mtili.setText(amount);
        sale::setVoucherTotals(*c.t, amount, amount);
        w().maframe.setVisible(true);
        w().mtili.setVisible(true);
        w().mtili.setFocus();
    }

    int customerCodeVisits = 0;
    CommitTill c;
};

// Each mode goes through the same round: type an amount, Enter to the paid field, Up back to the
// amount, Up out of the frame, then in again and out by Enter on nothing. The typed 50.5 stays
// below the debt of 120.00, so the account payment is not refused.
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
    countCustomerCodeVisits();
    for (const Case& m : cases) {
        SCOPED_TRACE(m.mode);
        const std::string mode = platform::w(m.mode);
        // The cashier came by the customer code, which is first in the tab order then.
        w().akoodi0.setEnabled(true);
        // This arrival is counted too, which is why the counter is set to zero again just before
        // Enter.
        w().akoodi0.setFocus();
        open(mode, m.start, m.moneyOnly);
        EXPECT_EQ(w().mtili.backColor(), ui::kBlack);
        EXPECT_EQ(w().mtili.foreColor(), ui::kWhite);
        EXPECT_NE(w().ohje.caption().find(platform::w(m.help)), std::string::npos)
            << w().ohje.caption();

        c.t.driver.typeText("50,5");
        EXPECT_EQ(w().mtili.text(), "50.5");
        // On the way on and out the focus goes straight where it is sent: a stop on the
        // customer code would make the receipt frame the customer choice.
        customerCodeVisits = 0;
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "Annettu(0)");
        EXPECT_EQ(core::formatTwoDecimals(c->sale.payment.exactTotal), "50.50");
        // 50.50 is already a multiple of five cents, so the rounded total equals the exact one
        // here.
        EXPECT_EQ(core::formatTwoDecimals(c->sale.payment.totalToPay), "50.50");
        EXPECT_FALSE(w().mtili.visible());

        // Up from the paid field asks the amount again; Up there leaves the frame.
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "mtili");
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "Tkoodi0");
        EXPECT_FALSE(w().maframe.visible());
        // The money movements were opened with -1, so this proves that leaving by Up resets the
        // mode.
        EXPECT_EQ(c->sale.paymentOnlyMode, 0);
        // Covers the three key presses since the reset: Enter to the paid field and both times Up.
        EXPECT_EQ(customerCodeVisits, 0);

        // Enter on nothing ends the voucher without a payment.
        open(mode, "", m.moneyOnly);
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "Tkoodi0");
        EXPECT_FALSE(w().maframe.visible());
        EXPECT_EQ(w().myframe.height(), SaleWindow::kLineFrameHeight);
    }
    // A money movement left without a voucher leaves no heading of its own on the receipt.
    for (const char* mode : {"Käteisnosto", "Käteispano"}) {
        SCOPED_TRACE(mode);
        // Both ways out are tried for both movements. The line list must be empty and no receipt
        // line may contain "KUITTI" afterwards.
        for (const int key : {ui::kKeyUp, ui::kKeyReturn}) {
            w().myyots(*c, 0);
            open(platform::w(mode), "", true);
            press(key);
            EXPECT_EQ(focused(), "Tkoodi0");
            EXPECT_EQ(w().myylista.listCount(), 0);
            for (const std::string& line : w().myykuitti.lines()) {
                EXPECT_EQ(line.find("KUITTI"), std::string::npos) << line;
            }
        }
    }
    // A payment above the debt is refused and the debt shown again.
    open("Myyntitili", "120.00", false);
    // The first key replaces 120.00, so the field holds 150 when Enter compares it with the debt.
    // Afterwards it must show 120.00 again, not the refused amount.
    c.t.driver.typeText("150");
    press(ui::kKeyReturn);
    EXPECT_EQ(c.t.boxes.shown().back().prompt, numberedPrompt(14));
    EXPECT_EQ(w().mtili.text(), "120.00");
    EXPECT_EQ(focused(), "mtili");
}

// Each row types characters the mode refuses among those it takes. In "+12,5-a" the comma becomes
// a point, while "-" is dropped because an account payment is no money movement, leaving "+12.5".
// The deposit keeps its "-", and of eleven digits the last is dropped.
TEST_F(MoneyAmountField, EnteringItMarksTheModeAndTheKeysTypeOnlyAnAmount) {
    struct Case {
        const char* mode;
        bool moneyOnly;
        int16_t help;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"Myyntitili", false, 65, "+12,5-a", "+12.5"},
        {"Käteispano", true, 161, "-12x", "-12"},
        {"Korttimaksu", true, 168, "12345678901", "1234567890"},
        {"Käteisnosto", true, 157, "7.25", "7.25"},
    };
    for (const Case& m : cases) {
        SCOPED_TRACE(m.mode);
        // The paid field and the product code start in the opposite state, filled and enabled, so
        // that the checks below show what entering the amount field changed.
        w().Annettu[0].setText("99");
        w().Tkoodi0.setEnabled(true);
        open(platform::w(m.mode), "5.00", m.moneyOnly);
        EXPECT_FALSE(w().Tkoodi0.enabled());
        EXPECT_EQ(c->lastFieldHelp, m.help);
        EXPECT_EQ(w().malab[1].caption(), "Annettu");
        EXPECT_EQ(w().Annettu[0].text(), "");
        // The first key replaces what the field held.
        c.t.driver.typeText(m.typed);
        EXPECT_EQ(w().mtili.text(), m.text);
        // Leaves the frame, so that the next row enters the field afresh and gets its own help
        // line.
        press(ui::kKeyUp);
    }
}

// The balance -120.00 is a debt, offered as the positive amount 120.00. The customer is set as
// locked beforehand, so that the end of the voucher can be seen to release the lock and empty the
// code.
TEST_F(MoneyAmountField, NothingPaidOnTheAccountShowsAndPrintsTheStatementAndEndsTheVoucher) {
    c.setBalance("A200", "-120.00");
    w().akoodi0.setText("200");
    w().customerCodeLocked = -1;
    w().Tkoodi0.setFocus();
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), "mtili");
    EXPECT_EQ(w().maframe.caption(), "Myyntitili");
    EXPECT_EQ(w().mtili.text(), "120.00");

    // Esc has to come first: Enter on the untouched 120.00 would go on to the paid field as a
    // payment.
    press(ui::kKeyEscape);
    press(ui::kKeyReturn);
    std::vector<std::string> shown;
    std::vector<std::string> statement;
    // Both lists are copied out and compared whole, so a missing, extra or reordered statement
    // line fails.
    for (int n = 0; n < w().myylista.listCount(); ++n) shown.push_back(w().myylista.list(n));
    for (int n = 0; n < w().myylistb.listCount(); ++n) statement.push_back(w().myylistb.list(n));
    EXPECT_EQ(shown, statement);
    ASSERT_FALSE(c.queues.jobs.empty());
    EXPECT_NE(c.queues.jobs.back().bytes.find(" Myyntitili: 200"), std::string::npos);
    EXPECT_EQ(w().akoodi0.text(), "");
    EXPECT_EQ(w().customerCodeLocked, 0);
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_TRUE(w().Tkoodi0.enabled());
    EXPECT_EQ(w().myframe.height(), SaleWindow::kLineFrameHeight);
    EXPECT_FALSE(w().maframe.visible());
    EXPECT_EQ(core::formatTwoDecimals(c->sale.payment.exactTotal), "0.00");
    EXPECT_EQ(w().Annettu[2].text(), "0.00");
}

TEST_F(MoneyAmountField, UpAsksWhetherTheCardRestIsBookedAsCash) {
    c->sale.cardPartPaymentRest = "6.00";
    open("Korttimaksu", "6.00", true);
    // The answer is queued before the key, because the question is asked and answered while the
    // key press is being handled.
    c.t.boxes.queueAnswer(ui::kAnswerNo);
    press(ui::kKeyUp);
    ASSERT_EQ(c.t.boxes.shown().size(), 1u);
    EXPECT_EQ(c.t.boxes.shown()[0].prompt,
              "  Edellisestä ostokuitista on jäljellä 6.00 euroa. \r\n"_w
              "  Haluatko kirjata tämän eron käteismaksuksi ?  ");
    EXPECT_EQ(c.t.boxes.shown()[0].title, " Kysymys ");
    EXPECT_EQ(focused(), "mtili");
    EXPECT_TRUE(w().maframe.visible());
    // After "No" nothing has changed, so the same question can be asked again by the next Up.
    EXPECT_EQ(c->sale.cardPartPaymentRest, "6.00");

    c.t.boxes.queueAnswer(ui::kAnswerYes);
    press(ui::kKeyUp);
    // After "Yes" the rest is cleared and the frame left, without a line remaining in the list.
    EXPECT_EQ(c->sale.cardPartPaymentRest, "");
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_FALSE(w().maframe.visible());
    EXPECT_EQ(w().myylista.listCount(), 0);
}

}  // namespace
}  // namespace sale
