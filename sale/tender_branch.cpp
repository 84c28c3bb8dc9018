/*
 * Returns the cashier to the paid field after a refused tender; refusePaidEntry falls back on
 * resetPaidField when there is a total to pay.
 */
#include "sale/tender_branch.h"

#include "core/amount_format.h"
#include "core/messages.h"
#include "core/till.h"
#include "sale/field_value.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

void resetPaidField(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    ui::TextBox& paid = w.Annettu[0];
    setPaymentCode(till, std::nullopt);
    paid.setText(core::formatTwoDecimals(till.sale.payment.totalToPay));
    w.vtex[1].setVisible(true);
    paid.setEnabled(true);
    paid.setFocus();
}

void refusePaidEntry(core::Till& till, const TenderStep& step, core::Message message) {
    core::showMessage(till, message);
    SaleWindow& w = saleWindow(till);
    w.Annettu[0].setText("");
    // A refund's negative total takes the else branch like a zero one, and the payment code is
    // then left as it was.
    if (step.exactTotal > platform::Currency{}) {
        resetPaidField(till);
    } else {
        w.Annettu[0].setFocus();
    }
}

}  // namespace sale
