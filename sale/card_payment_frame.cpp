#include "sale/card_payment_frame.h"

#include "core/till.h"
#include "devices/customer_display.h"
#include "platform/text.h"
#include "sale/card_payment_completion.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

cards::CardPaymentRequest SaleWindow::cardPaymentRequest() const {
    return {core::paymentCodeOfText(Annettu[0].tag()), amountValue(ASYHT.tag()),
            amountValue(maots.tag())};
}

std::string SaleWindow::paymentFrameTitle() const {
    return maframe.caption();
}

bool SaleWindow::askingCardPart() const {
    return malab[0].caption() == "Osasumma";
}

std::string SaleWindow::partAmountEntry() const {
    return Takaisine.tag();
}

std::string SaleWindow::currencyName() const {
    return vtex[0].caption();
}

void SaleWindow::payExactTotal() {
    ASYHT.setTag(ASYHT.caption());
}

cards::CardPaymentFrame cardPaymentFrame(core::Till& till, SaleWindow& window) {
    const bool noRest = platform::leadingDecimal(till.sale.cardPartPaymentRest) == 0;
    cards::CardPaymentFrame frame{window.Annettu[0],
                                  window.Annettu[2],
                                  window.kkvv,
                                  window.malab[1],
                                  window.maframe,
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
    frame.showOnCustomerDisplay = [&till](const std::string& text) {
        devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Upper, text);
        devices::sendCustomerDisplay(till);
        devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Reset, "");
    };
    return frame;
}

}  // namespace sale
