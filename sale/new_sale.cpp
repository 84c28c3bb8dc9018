/*
 * Clears the finished sale from the window and the till state, then lets one amount decide where
 * entry goes on. The customer and payment parts are emptied unconditionally before
 * cardPartPaymentRest is looked at. An amount of zero leads to the product code field, any other
 * to askCardPart, which opens again the payment frame that was just hidden.
 */
#include "sale/new_sale.h"

#include <initializer_list>

#include "cards/cards_state.h"
#include "core/entry_fields.h"
#include "core/installation_options.h"
#include "core/till.h"
#include "devices/customer_display.h"
#include "platform/currency.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/colors.h"

namespace sale {

namespace {

constexpr int kSeparatorTop = 1350;

void closeVoucher(SaleWindow& w) {
    w.markGoodsLines(false);
    w.akoodi0.setText("");
    w.Chkp[0].setValue(ui::kUnchecked);
    w.showNoCustomerHeading();
    for (ui::TextBox& contact : w.asrek) contact.setText("");
    for (ui::TextBox& group : w.aryhma) group.setText("");
    w.aryhma[11].setEnabled(true);
}

void emptyPaymentFrame(core::Till& till, SaleWindow& w) {
    w.varmkdi.setText("");
    till.cards.codeAuthorisedOnline = false;
    till.sale.paymentOnlyMode = 0;
    till.sale.postingText.clear();
    w.Annettu[0].setText("");
    w.maline.setTop(kSeparatorTop);
    w.vtex[2].setVisible(false);
    w.maframe.setVisible(false);
    while (w.pklist.listCount() > 0) w.pklist.removeItem(0);
    w.myylistc.clear();
    w.hideCardPictures();
}

// The card part of a split payment, asked at once as a money movement of its own.
void askCardPart(core::Till& till, SaleWindow& w) {
    const std::string& rest = till.sale.cardPartPaymentRest;
    // emptyPaymentFrame has just set this to 0. It must be nonzero before myyots runs, which
    // otherwise writes the heading of an ordinary sale.
    till.sale.paymentOnlyMode = -1;
    w.maframe.setVisible(true);
    w.mtili.setVisible(true);
    // The caption names the mode before the field takes the focus: its help line follows it.
    showPaymentFrame(till, w, core::PaymentFrameKind::CardPayment);
    w.malab[0].setCaption("Osasumma");
    till.sale.payment.cardPartOfSplit = true;
    w.mtili.setFocus();
    // Also relies on the frame kind shown above: only for a card payment does it write the heading
    // for a part paid by card.
    w.myyots(till, 0);
    w.mtili.setText(rest);
    setVoucherTotals(till, rest, rest);
    w.Annettu[2].setText("");
    w.myframe.setForeColor(*ui::qbColor(1));
    w.maframe.setForeColor(core::frameCaptionColour(till));
    w.myframe.setHeight(SaleWindow::kPaymentLineFrameHeight);
    showResultLabel(till, w, PaymentResult::None);
}

}  // namespace

void startNewSale(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Welcome, "");
    core::clearEntryFields(till);
    till.sale.floorLimitOverride = 0;
    w.myylista.clear();
    for (ui::Control* shown :
         std::initializer_list<ui::Control*>{&w.Annettu[0], &w.malab[1], &w.vtex[1]}) {
        shown->setVisible(true);
    }
    w.myframe.setHeight(SaleWindow::kLineFrameHeight);
    w.Tkoodi0.setEnabled(true);
    closeVoucher(w);
    emptyPaymentFrame(till, w);

    // Empty or unreadable text counts as zero, just as "0.00" does.
    const platform::Currency rest =
        platform::Currency::parse(till.sale.cardPartPaymentRest).value_or(platform::Currency{});
    if (rest == platform::Currency{}) {
        w.Tkoodi0.setEnabled(true);
        w.Tkoodi0.setFocus();
        // Text such as "0.00" must go as well: cardPartOfSplitPayment only asks whether the text
        // is empty and would still report a card part.
        till.sale.cardPartPaymentRest.clear();
        return;
    }
    askCardPart(till, w);
}

}  // namespace sale
