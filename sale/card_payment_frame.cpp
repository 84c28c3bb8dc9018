/*
 * Hands the card check one frame made of the sale window's controls, flags worked out from the
 * sale state, and the steps through which the check reaches back into the sale. The values are
 * read from the till while cardPaymentFrame runs, so the sale state has to be current before the
 * call. The callbacks hold the till and the window by reference, so both must outlive the frame.
 */
#include "sale/card_payment_frame.h"

#include "core/till.h"
#include "devices/customer_display.h"
#include "platform/text.h"
#include "sale/card_payment_completion.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

cards::CardPaymentRequest SaleWindow::cardPaymentRequest() const {
    const PaymentInProgress& payment = till_.sale.payment;
    return {payment.code, payment.totalToPay, payment.tendered};
}

core::PaymentFrameKind SaleWindow::paymentFrameKind() const {
    return till_.sale.payment.frame;
}

bool SaleWindow::askingCardPart() const {
    return till_.sale.payment.cardPartOfSplit;
}

std::string SaleWindow::partAmountEntry() const {
    return till_.sale.payment.partAmountEntry;
}

cards::CardPaymentFrame cardPaymentFrame(core::Till& till, SaleWindow& window) {
    const bool noRest = platform::leadingDecimal(till.sale.cardPartPaymentRest) == 0;
    // The braces fill the frame by position, so the order must follow its members: swapping
    // malab[1] and malab[2] would still compile and mix up two captions. The two flags compared
    // with -1 hold at exactly that value; 0 and 1 both count as off.
    cards::CardPaymentFrame frame{window.Annettu[0],
                                  window.Annettu[2],
                                  window.kkvv,
                                  window.malab[1],
                                  window.maots,
                                  window.frapklist,
                                  window.pklist,
                                  window.mapic[0],
                                  window.maline,
                                  window.vtex[1],
                                  window.malab[2],
                                  window.varmkdi,
                                  window.mapic[2],
                                  window.malab[4],
                                  window.hasGoodsLines(),
                                  till.sale.paymentOnlyMode == -1 && noRest,
                                  till.sale.floorLimitOverride == -1,
                                  till.sale.inMoneyMovement(),
                                  window.cardPaymentRequest()};
    frame.completePayment = [&till] { completeCardPayment(till); };
    frame.showCardPaymentFrame = [&till, &window] {
        showPaymentFrame(till, window, core::PaymentFrameKind::CardPayment);
    };
    frame.forgetPaymentCode = [&till] { setPaymentCode(till, std::nullopt); };
    // The text must be set before the send. The Reset comes last, because placed earlier it would
    // act on a text not yet sent.
    frame.showOnCustomerDisplay = [&till](const std::string& text) {
        devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Upper, text);
        devices::sendCustomerDisplay(till);
        devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Reset, "");
    };
    return frame;
}

}  // namespace sale
