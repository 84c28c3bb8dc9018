#include "sale/payment_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "sale/payment_key_filter.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/payment_till.h"
#include "tests/support/till_fixture.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::numberedPrompt;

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
        w().markGoodsLines(true);
        sale::setVoucherTotals(*t, "12.32", "12.30");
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
        w().markGoodsLines(c.lines);
        t->sale.paymentOnlyMode = c.lines || c.frame == "Maksu" ? 0 : -1;
        sale::showPaymentFrame(*t, w(), testing_support::paymentFrameNamed(c.frame));
        sale::setTotalToPay(*t, c.toPay);
        w().malab[0].setCaption("Osasumma");
        t->sale.payment.cardPartOfSplit = true;
        w().malab[1].setCaption("Kortin nro");
        w().malab[2].setCaption("Voimassa");
        w().APUTXT.setVisible(true);
        sale::setPaymentCode(*t, core::PaymentCode::Cash);
        sale::setPartAmountEntry(*t, "30");
        t->replaceOnFirstKey = core::TypeOver::None;

        ASSERT_TRUE(paid().setFocus());

        EXPECT_EQ(t->lastFieldHelp, c.expectedHelp);
        EXPECT_EQ(paid().text(), c.expectedText);
        EXPECT_EQ(w().maframe.caption(), c.expectedFrame);
        EXPECT_EQ(w().malab[0].caption(), c.lines ? "Yhteensä"_w : "Osasumma");
        EXPECT_EQ(w().malab[1].caption(), "Annettu");
        EXPECT_EQ(w().malab[2].caption(), "");
        EXPECT_EQ(w().paymentCodeText(), "");
        EXPECT_EQ(t->sale.payment.partAmountEntry, "");
        EXPECT_EQ(paid().tabIndex(), 0);
        EXPECT_FALSE(w().APUTXT.visible());
        EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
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
    sale::setPaymentCode(*t, core::PaymentCode::Cash);
    t.driver.typeText("20");
    EXPECT_EQ(paid().text(), "20");
    EXPECT_EQ(w().paymentCodeText(), "");

    // Right keeps the amount to pay for editing.
    paid().setText("12.30");
    t->replaceOnFirstKey = core::TypeOver::Entered;
    t.driver.pressKey(ui::kKeyRight);
    paid().setSelStart(5);
    t.driver.typeText("5");
    EXPECT_EQ(paid().text(), "12.305");

    // Esc empties the field and forgets a part amount.
    sale::setPartAmountEntry(*t, "30");
    t.driver.pressKey(ui::kKeyEscape);
    EXPECT_EQ(paid().text(), "");
    EXPECT_EQ(t->sale.payment.partAmountEntry, "");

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
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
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
        w().markGoodsLines(false);
        t->sale.paymentOnlyMode = frame == "Myyntitili" ? 0 : -1;
        sale::showPaymentFrame(*t, w(), testing_support::paymentFrameNamed(frame));
        w().mtili.setVisible(false);
        total().setText("");
        ASSERT_TRUE(paid().setFocus());
        t.driver.pressKey(ui::kKeyUp);
        EXPECT_EQ(t.driver.focusedName(), "mtili");
        EXPECT_TRUE(w().mtili.visible());
        EXPECT_EQ(total().text(), "");
    }
}

// What the cashier sees of the tender step from the paid field: the field entered with the amount
// to pay, keys typed, Enter.
struct TenderCase {
    std::string name;
    std::string exact;
    std::string toPay;
    // Typed over the amount to pay; "" presses Enter on it as it stands.
    std::string typed;
    bool goods = true;
    std::string customer = "*";
    // Taken as cash: the change shown and the amount to pay afterwards.
    std::string change = "";
    std::string toPayAfter = "";
    // Refused: the numbered message, or a help line with the field emptied.
    int message = 0;
    int16_t help = 0;
    std::function<void(testing_support::PaymentTill&)> setting = nullptr;
};

TEST(PaymentFieldTender, EnterOnThePaidFieldRunsTheTenderStep) {
    const auto orders = [](testing_support::PaymentTill& p) {
        p->registry.set("Asiakas", "Tilaukset", "Ei");
    };
    const auto variant = [](testing_support::PaymentTill& p) {
        p->installationVariant = "DASKIVORN";
    };
    const std::vector<TenderCase> cases = {
        {"the prefilled amount pays the rounded total", "12.32", "12.30", "", true, "*", "0.00",
         "12.30"},
        {"the cents paid: no rounding", "12.32", "12.30", "12.32", true, "*", "0.00", "12.32"},
        {"change rounded to five cents", "12.32", "12.30", "20", true, "*", "7.70", "12.30"},
        // A card number, refused as this till has no card settlement bank.
        {"13 digits are a card number", "10.00", "10.00", "1234567890123", true, "*", "", "", 82},
        {"13 digits with a point are cash", "10.00", "10.00", "123456789.123", true, "*", "", "",
         14},
        {"12 digits are cash", "10.00", "10.00", "123456789012", true, "*", "", "", 14},
        {"no account charge without lines", "10.00", "10.00", "MT", false, "1001", "", "", 105},
        {"no orders: TI is no code", "10.00", "10.00", "TI", true, "*", "", "", 105, 0, orders},
        {"DASKIVORN: PK is text", "10.00", "10.00", "PK", true, "*", "", "", 105, 0, variant},
        {"DASKIVORN: LA still invoices, and wants a customer", "10.00", "10.00", "LA", true, "*",
         "", "", 68, 0, variant},
        {"2000 on a voucher of 50", "50.00", "50.00", "2000", true, "*", "1950.00", "50.00"},
        {"2000.01 on a voucher of 50", "50.00", "50.00", "2000.01", true, "*", "", "", 14},
        {"1500 on a voucher of 150", "150.00", "150.00", "1500", true, "*", "1350.00", "150.00"},
        {"1500.05 on a voucher of 150", "150.00", "150.00", "1500.05", true, "*", "", "", 14},
        {"money back: Enter on the empty field", "-20.00", "-20.00", "", true, "*", "20.00",
         "-20.00"},
        {"money back of another amount", "-20.00", "-20.00", "-15", true, "*", "", "", 0, 64},
    };
    for (const TenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::PaymentTill p(c.exact.c_str(), c.toPay.c_str(), c.goods, c.customer);
        p->settingsLoadedTime = p.t.clock->now();
        if (c.setting) c.setting(p);
        const auto before = p.dataFiles();
        ui::TextBox& paid = p.w().Annettu[kPaidField];
        ASSERT_TRUE(paid.setFocus());
        if (c.exact.starts_with("-")) {
            EXPECT_EQ(paid.text(), "");
            EXPECT_EQ(p->lastFieldHelp, 64);
        } else {
            EXPECT_EQ(paid.text(), c.toPay);
        }
        p.t.driver.typeText(c.typed + "\r");

        const bool taken = !c.change.empty();
        if (taken) {
            EXPECT_TRUE(p.prompts().empty());
            EXPECT_EQ(p.w().paymentCodeText(), "1");
            EXPECT_EQ(p.w().maots.caption(), " Takaisin");
            EXPECT_EQ(platform::trim(p.w().takaisin.caption()), c.change + "   euro");
            EXPECT_EQ(core::formatTwoDecimals(p->sale.payment.totalToPay), c.toPayAfter);
            EXPECT_EQ(p.t.driver.focusedName(), "mop(0)");
            EXPECT_EQ(p.w().mop[0].caption(),
                      "Suoritus on saatu, jatka uudella myyntitapahtumalla  ");
            EXPECT_NE(p.dataFiles(), before);
            continue;
        }
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.t.driver.focusedName(), "Annettu(0)");
        if (c.help != 0) {
            EXPECT_TRUE(p.prompts().empty());
            EXPECT_EQ(p->lastFieldHelp, c.help);
            EXPECT_EQ(paid.text(), "");
        } else {
            EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(c.message)});
        }
        // The exit path: the amount to pay again, ready for the next try.
        if (c.help == 0) {
            EXPECT_EQ(p.w().paymentCodeText(), "");
            EXPECT_EQ(paid.text(), c.toPay);
            EXPECT_TRUE(p.w().vtex[1].visible());
        }
    }
}

TEST(PaymentFieldTender, ARestLeftForACardOpensTheCardPartAtTheNextSale) {
    testing_support::PaymentTill p("10.00", "10.00");
    p->settingsLoadedTime = p.t.clock->now();
    ASSERT_TRUE(p.w().Annettu[kPaidField].setFocus());
    p.t.driver.typeText("10\r");
    ASSERT_EQ(p.t.driver.focusedName(), "mop(0)");
    // A rest an earlier voucher left for a card (this till does not split a payment yet).
    p->sale.cardPartPaymentRest = "6.00";

    p.t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(p.t.driver.focusedName(), "mtili");
    EXPECT_TRUE(p.w().maframe.visible());
    EXPECT_EQ(p.w().maframe.caption(), "Korttimaksu");
    EXPECT_EQ(p.w().malab[0].caption(), "Osasumma");
    EXPECT_EQ(p.w().mtili.text(), "6.00");
    EXPECT_EQ(p->sale.paymentOnlyMode, -1);
}

// A card whose expiry was typed goes on when the paid field is entered again; a refusal that
// puts the focus back into the field does not start the step over.
TEST(PaymentFieldTender, EnteringThePaidFieldWithAnExpiryRunsTheStepOnce) {
    testing_support::PaymentTill taken("10.00", "10.00");
    taken.w().kkvv.setText("1226");
    taken.w().Annettu[kPaidField].setText("20");
    ASSERT_TRUE(taken.w().Annettu[kPaidField].setFocus());
    EXPECT_EQ(taken.t.driver.focusedName(), "mop(0)");
    EXPECT_EQ(taken.w().paymentCodeText(), "1");

    testing_support::PaymentTill refused("10.00", "10.00");
    refused.w().kkvv.setText("1226");
    refused.w().Annettu[kPaidField].setText("12A");
    ASSERT_TRUE(refused.w().Annettu[kPaidField].setFocus());
    EXPECT_EQ(refused.prompts(), std::vector<std::string>{numberedPrompt(105)});
    EXPECT_EQ(refused.t.driver.focusedName(), "Annettu(0)");
    EXPECT_EQ(refused.w().Annettu[kPaidField].text(), "10.00");
    EXPECT_FALSE(refused->sale.tenderStepOnEntry);
}

// The cashier rounds the total: the lines are priced again to reach it and the paid field asks
// the new amount.
TEST(PaymentFieldTender, AChangedTotalRescalesTheLinesBeforeThePayment) {
    testing_support::PaymentTill p("10.00", "10.00");
    p->settingsLoadedTime = p.t.clock->now();
    ASSERT_TRUE(p.w().Annettu[kPaidField].setFocus());
    p.t.driver.pressKey(ui::kKeyUp);
    ASSERT_EQ(p.t.driver.focusedName(), "Annettu(2)");
    p.t.driver.typeText("8\r");
    EXPECT_EQ(p.t.driver.focusedName(), "Annettu(0)");
    EXPECT_EQ(core::formatTwoDecimals(p->sale.payment.exactTotal), "8.00");
    EXPECT_EQ(p.w().Annettu[kPaidField].text(), "8.00");
    ASSERT_EQ(p->sale.saleLineCount, 1);
    EXPECT_EQ(p->sale.line(1).unitPrice, testing_support::money("8.00"));
    EXPECT_TRUE(p.prompts().empty());
}

}  // namespace
}  // namespace sale
