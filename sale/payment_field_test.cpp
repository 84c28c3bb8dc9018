#include "sale/payment_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "sale/payment_key_filter.h"
#include "sale/sale_window.h"
#include "tests/support/till_fixture.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;

const ui::Color kNavy = ui::rgb(0, 0, 128);
// Palette colour 12 (light red), so that the frame colour is told apart from the default.
const ui::Color kFrameColour = ui::rgb(255, 0, 0);

// The sale window in front with the payment frame open as the end of the line entry leaves it,
// the focus still in the product code.
class PaymentFieldTest : public testing::Test {
  protected:
    PaymentFieldTest() {
        t->currentModule = '0';
        t->settingsLoadedTime = t.clock->now();
        t->frameColour = 12;
        w().show();
        w().akoodi0.setTag("T");
        w().ASYHT.setCaption("12.32");
        w().ASYHT.setTag("12.30");
        w().Annettu[2].setText("12.32");
        w().maframe.setVisible(true);
        w().Annettu[2].setEnabled(true);
        w().myframe.setHeight(SaleWindow::kPaymentLineFrameHeight);
    }
    SaleWindow& w() { return saleWindow(*t); }
    ui::TextBox& paid() { return w().Annettu[kPaidField]; }
    ui::TextBox& total() { return w().Annettu[kTotalField]; }

    testing_support::TestTill t;
};

struct EnteringCase {
    std::string name;
    // The voucher: sale lines or none, the money movement's frame, the amount to pay.
    bool lines;
    std::string frame;
    std::string toPay;
    int16_t expectedHelp;
    std::string expectedText;
    std::string expectedFrame;
};

TEST_F(PaymentFieldTest, EnteringThePaidFieldShowsTheAmountToPayWithItsHelp) {
    const std::vector<EnteringCase> cases = {
        {"a sale", true, "Käteismaksu"_w, "12.30", 8, "12.30", "Maksu"},
        {"a return voucher: the money back is typed", true, "Maksu", "-20.00", 64, "", "Maksu"},
        {"no lines", false, "Maksu", "0.00", 108, "0.00", "Maksu"},
        {"the card part of a split payment", false, "Korttimaksu", "6.00", 169, "6.00",
         "Korttimaksu"},
        {"a cash withdrawal", false, "Käteisnosto"_w, "50.00", 158, "50.00", "Käteisnosto"_w},
        {"a cash deposit", false, "Käteispano"_w, "-50.00", 160, "-50.00", "Käteispano"_w},
    };
    for (const EnteringCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(w().Tkoodi0.setFocus());
        w().akoodi0.setTag(c.lines ? "T" : "");
        t->sale.paymentOnlyMode = c.lines || c.frame == "Maksu" ? 0 : -1;
        w().maframe.setCaption(c.frame);
        w().ASYHT.setTag(c.toPay);
        w().malab[0].setCaption("Osasumma");
        w().malab[1].setCaption("Kortin nro");
        w().malab[2].setCaption("Voimassa");
        w().APUTXT.setVisible(true);
        paid().setTag("1");
        w().Takaisine.setTag("30");
        t->replaceOnFirstKey.clear();

        ASSERT_TRUE(paid().setFocus());

        EXPECT_EQ(t->lastFieldHelp, c.expectedHelp);
        EXPECT_EQ(paid().text(), c.expectedText);
        EXPECT_EQ(w().maframe.caption(), c.expectedFrame);
        EXPECT_EQ(w().malab[0].caption(), c.lines ? "Yhteensä"_w : "Osasumma");
        EXPECT_EQ(w().malab[1].caption(), "Annettu");
        EXPECT_EQ(w().malab[2].caption(), "");
        EXPECT_EQ(paid().tag(), "");
        EXPECT_EQ(w().Takaisine.tag(), "");
        EXPECT_EQ(paid().tabIndex(), 0);
        EXPECT_FALSE(w().APUTXT.visible());
        EXPECT_EQ(t->replaceOnFirstKey, "X");
        EXPECT_EQ(paid().selStart(), 0);
        EXPECT_EQ(paid().backColor(), ui::kBlack);
        EXPECT_EQ(paid().foreColor(), ui::kWhite);
        EXPECT_EQ(w().myframe.foreColor(), kNavy);
        EXPECT_EQ(w().maframe.foreColor(), kFrameColour);
        EXPECT_FALSE(w().Tkoodi0.enabled());
        w().Tkoodi0.setEnabled(true);
    }
}

TEST_F(PaymentFieldTest, TheFirstKeyReplacesTheAmountUnlessRightComesFirst) {
    ASSERT_TRUE(paid().setFocus());
    paid().setTag("1");
    t.driver.typeText("20");
    EXPECT_EQ(paid().text(), "20");
    EXPECT_EQ(paid().tag(), "");

    // Right keeps the amount to pay for editing.
    paid().setText("12.30");
    t->replaceOnFirstKey = "X";
    t.driver.pressKey(ui::kKeyRight);
    paid().setSelStart(5);
    t.driver.typeText("5");
    EXPECT_EQ(paid().text(), "12.305");

    // Esc empties the field and forgets a part amount.
    w().Takaisine.setTag("30");
    t.driver.pressKey(ui::kKeyEscape);
    EXPECT_EQ(paid().text(), "");
    EXPECT_EQ(w().Takaisine.tag(), "");

    // Tab stays in the paid field; leaving it by the mouse turns it black on white.
    t.driver.pressKey(ui::kKeyTab);
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
    w().Tkoodi0.setEnabled(true);
    ASSERT_TRUE(w().Tkoodi0.setFocus());
    EXPECT_EQ(paid().backColor(), ui::kWhite);
    EXPECT_EQ(paid().foreColor(), ui::kBlack);
}

TEST_F(PaymentFieldTest, UpWalksBackToTheTotalAndOutOfTheFrame) {
    ASSERT_TRUE(paid().setFocus());
    total().setText("99.00");
    total().setEnabled(false);
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(t.driver.focusedName(), "Annettu(2)");
    EXPECT_EQ(total().text(), "12.32");
    EXPECT_TRUE(total().enabled());
    EXPECT_EQ(t->lastFieldHelp, 124);
    EXPECT_EQ(t->replaceOnFirstKey, "X");
    EXPECT_EQ(total().backColor(), ui::kBlack);
    EXPECT_EQ(total().tabIndex(), 0);

    // The total unchanged, Enter goes on to the paid field without touching the lines.
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
    EXPECT_EQ(paid().text(), "12.30");

    // Up, then Tab in the total (which counts as Up), closes the frame.
    t.driver.pressKey(ui::kKeyUp);
    w().kkvv.setText("1226");
    w().mapic[0].setVisible(true);
    w().mapic[1].setVisible(true);
    w().akoodi0.setEnabled(false);
    t.driver.pressKey(ui::kKeyTab);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    EXPECT_FALSE(w().maframe.visible());
    EXPECT_FALSE(total().enabled());
    EXPECT_EQ(paid().text(), "");
    EXPECT_EQ(w().kkvv.text(), "");
    EXPECT_TRUE(w().Tkoodi0.enabled());
    EXPECT_TRUE(w().akoodi0.enabled());
    EXPECT_EQ(w().myframe.foreColor(), kFrameColour);
    EXPECT_EQ(w().myframe.height(), SaleWindow::kLineFrameHeight);
    EXPECT_FALSE(w().mapic[0].visible());
    EXPECT_FALSE(w().mapic[1].visible());
}

TEST_F(PaymentFieldTest, UpInAMoneyMovementGoesToTheAmountField) {
    for (const std::string& frame :
         std::vector<std::string>{"Myyntitili", "Käteisnosto"_w, "Käteispano"_w, "Korttimaksu"}) {
        SCOPED_TRACE(frame);
        w().akoodi0.setTag("");
        t->sale.paymentOnlyMode = frame == "Myyntitili" ? 0 : -1;
        w().maframe.setCaption(frame);
        w().mtili.setVisible(false);
        total().setText("");
        ASSERT_TRUE(paid().setFocus());
        t.driver.pressKey(ui::kKeyUp);
        EXPECT_EQ(t.driver.focusedName(), "mtili");
        EXPECT_TRUE(w().mtili.visible());
        EXPECT_EQ(total().text(), "");
    }
}

}  // namespace
}  // namespace sale
