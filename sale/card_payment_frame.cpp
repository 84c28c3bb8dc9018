#include "sale/card_payment_frame.h"

#include "core/till.h"
#include "platform/text.h"
#include "sale/sale_window.h"

namespace sale {

cards::CardPaymentFrame cardPaymentFrame(core::Till& till, SaleWindow& window) {
    const bool noRest = platform::leadingDecimal(till.sale.cardPartPaymentRest) == 0;
    return {window.Annettu[0],
            window.Annettu[2],
            window.kkvv,
            window.malab[1],
            window.maframe,
            window.maots,
            window.frapklist,
            window.pklist,
            window.mapic[0],
            window.maline,
            window.ASYHT,
            window.vtex[1],
            window.akoodi0.tag() == "T",
            till.sale.paymentOnlyMode == -1 && noRest};
}

}  // namespace sale
