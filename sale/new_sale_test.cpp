/*
 * Checks that startNewSale leaves nothing of the previous sale behind, both when the next customer
 * follows and when a card part is still to be paid. The fixture fills the sale window and the till
 * state with values that differ from the emptied ones, so each check can fail if a reset is left
 * out. The customer display is a pseudo-terminal, from which the tests read back the welcome text.
 */
#include "sale/new_sale.h"

#include <gtest/gtest.h>

#include <string>

#include "cards/cards_state.h"
#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/device_till.h"
#include "tests/support/pseudo_terminal.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::DeviceTill;
using testing_support::PseudoTerminal;

// Forty characters, two halves of twenty.
const std::string kWelcome = "  SEURAAVA ASIAKAS  *    TERVETULOA    *";

// The sale window in front, left as a paid voucher leaves it, with a customer display on a
// pseudo-terminal.
class NewSale : public testing::Test {
  protected:
    NewSale() {
        d.set("DisplayPortti", "COM2");
        d.set("DisplayMerkistö"_w, "WIN");
        // Directs the port named in the settings to the pseudo-terminal, so that what is sent to
        // the display can be read in display.received().
        d.device("COM2", display.devicePath());
        d->currentModule = '0';
        w().show();
        leaveAPaidVoucher();
    }
    SaleWindow& w() { return saleWindow(*d); }

    // Gives each field, list and flag a value that the next sale must not inherit. It returns
    // nothing because ASSERT_TRUE leaves the function with a plain return.
    void leaveAPaidVoucher() {
        SaleWindow& s = w();
        s.Tkoodi0.setText("1001");
        s.Tnimi.setText("KAHVI");
        s.Mkpl.setText("2");
        s.akoodi0.setText("123");
        s.markGoodsLines(true);
        s.Chkp[0].setValue(ui::kChecked);
        s.showCustomerHeading("Matti Meikäläinen  1234.00"_w, "*KERTA");
        s.asrek[0].setText("Matti");
        s.asrek[1].setText("LR=100");
        s.aryhma[10].setText("5.00");
        s.aryhma[11].setText("KANTA");
        // Disabled as well as filled, so the test can see that the next sale gets the field back
        // enabled.
        s.aryhma[11].setEnabled(false);
        s.varmkdi.setText("123456");
        d->cards.codeAuthorisedOnline = true;
        s.Annettu[0].setText("50.00");
        s.maline.setTop(900);
        s.maline.setVisible(false);
        s.vtex[2].setVisible(true);
        s.maframe.setVisible(true);
        sale::showPaymentFrame(*d, s, core::PaymentFrameKind::Payment);
        s.mapic[0].setVisible(true);
        s.mapic[1].setVisible(true);
        s.kkvv.setText("1226");
        s.pklist.addItem("Debit");
        s.pklist.addItem("Credit");
        s.myylista.addItem("KAHVI");
        s.myylistc.addItem("KORTTIKUITTI");
        s.myframe.setHeight(SaleWindow::kPaymentLineFrameHeight);
        // The focus has left the code field for the options before the field is disabled.
        ASSERT_TRUE(s.mop[0].setFocus());
        // With the code field disabled, startNewSale has to enable it before it can give it the
        // focus.
        s.Tkoodi0.setEnabled(false);
        d->sale.paymentOnlyMode = -1;
        d->sale.postingText = "Vaihtorahat";
        d->sale.floorLimitOverride = -1;
    }

    DeviceTill d;
    PseudoTerminal display;
};

// Goes through three texts that all mean that nothing is left to pay: an empty one, "0" and
// "0.00".
TEST_F(NewSale, WithoutACardPartTheNextCustomerStartsAtTheProductCode) {
    for (const char* rest : {"", "0", "0.00"}) {
        SCOPED_TRACE(rest);
        // Filled again in each round, because the startNewSale of the round before has emptied
        // everything.
        leaveAPaidVoucher();
        d->sale.cardPartPaymentRest = rest;
        startNewSale(*d);
        SaleWindow& s = w();
        EXPECT_NE(display.received().find(kWelcome), std::string::npos);
        // The line fields, the customer and the payment frame are empty.
        for (ui::TextBox* field :
             {&s.Tkoodi0, &s.Tnimi, &s.Mkpl, &s.akoodi0, &s.asrek[0], &s.asrek[1], &s.aryhma[10],
              &s.aryhma[11], &s.varmkdi, &s.Annettu[0], &s.kkvv}) {
            EXPECT_EQ(field->text(), "") << field->name();
        }
        EXPECT_FALSE(s.hasGoodsLines());
        EXPECT_EQ(s.Chkp[0].value(), ui::kUnchecked);
        EXPECT_EQ(s.Asframe.caption(), "Asiakas");
        EXPECT_EQ(s.customerNote(), "");
        EXPECT_TRUE(s.aryhma[11].enabled());
        EXPECT_FALSE(d->cards.codeAuthorisedOnline);
        EXPECT_EQ(s.myylista.listCount(), 0);
        EXPECT_EQ(s.myylistc.listCount(), 0);
        EXPECT_EQ(s.pklist.listCount(), 0);
        EXPECT_TRUE(s.Annettu[0].visible());
        EXPECT_TRUE(s.malab[1].visible());
        EXPECT_TRUE(s.vtex[1].visible());
        EXPECT_FALSE(s.vtex[2].visible());
        EXPECT_FALSE(s.maframe.visible());
        // The heights and positions are written as numbers rather than taken from the constants,
        // so a changed constant shows up here.
        EXPECT_EQ(s.maline.top(), 1350);
        EXPECT_TRUE(s.maline.visible());
        EXPECT_FALSE(s.mapic[0].visible());
        EXPECT_FALSE(s.mapic[1].visible());
        EXPECT_EQ(s.myframe.height(), 5160);
        EXPECT_TRUE(s.Tkoodi0.hasFocus());
        EXPECT_EQ(d->sale.paymentOnlyMode, 0);
        EXPECT_EQ(d->sale.postingText, "");
        EXPECT_EQ(d->sale.floorLimitOverride, 0);
        // "0" and "0.00" must end as empty text too, not merely be treated as zero.
        EXPECT_EQ(d->sale.cardPartPaymentRest, "");
    }
}

// Starts from the same paid voucher with 40.00 left for the card, and checks both that the old
// sale is gone and that the payment frame is ready for that amount.
TEST_F(NewSale, ACardPartStillToPayOpensThePaymentFrameForIt) {
    // Colour 12 of the sixteen basic colours is bright red, which the frame's caption is expected
    // to show below as rgb(255, 0, 0).
    d->frameColour = 12;
    d->sale.cardPartPaymentRest = "40.00";
    startNewSale(*d);
    SaleWindow& s = w();
    EXPECT_NE(display.received().find(kWelcome), std::string::npos);
    EXPECT_EQ(d->sale.paymentOnlyMode, -1);
    EXPECT_TRUE(s.maframe.visible());
    EXPECT_EQ(s.maframe.caption(), "Korttimaksu");
    EXPECT_EQ(s.malab[0].caption(), "Osasumma");
    EXPECT_TRUE(s.mtili.visible());
    EXPECT_TRUE(s.mtili.hasFocus());
    EXPECT_EQ(d->lastFieldHelp, 168) << "the card part's amount, not a cash withdrawal's";
    EXPECT_EQ(s.mtili.text(), "40.00");
    // The card part is a payment of its own, so both totals are the 40.00 and nothing of the sale
    // before it.
    EXPECT_EQ(core::formatTwoDecimals(d->sale.payment.exactTotal), "40.00");
    EXPECT_EQ(core::formatTwoDecimals(d->sale.payment.totalToPay), "40.00");
    EXPECT_EQ(s.Annettu[2].text(), "");
    EXPECT_EQ(s.maots.caption(), "");
    EXPECT_EQ(s.myframe.height(), 1150);
    EXPECT_EQ(s.myframe.foreColor(), ui::rgb(0, 0, 128));
    EXPECT_EQ(s.maframe.foreColor(), ui::rgb(255, 0, 0));
    // The receipt starts as the card part's.
    ASSERT_GE(s.myylista.listCount(), 5);
    // Row 3 holds when only the first shop header is filled: header, blank line, rule, then this
    // title. A second or third header would move it down.
    EXPECT_EQ(s.myylista.list(3), "       OSASUMMAN MAKSU KORTILLA       ");
    // The sale before it is closed all the same, and the rest waits for the payment step.
    EXPECT_EQ(s.akoodi0.text(), "");
    EXPECT_EQ(s.Tkoodi0.text(), "");
    EXPECT_EQ(d->sale.cardPartPaymentRest, "40.00");
}

}  // namespace
}  // namespace sale
