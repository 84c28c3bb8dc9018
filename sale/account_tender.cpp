/*
 * Settles a sale by charging its total to a customer or recording it under another payment method.
 * Both entry points switch the sale window to the frame of the payment, go through showCharged,
 * which tenders exactly the total, and return ClosingSequence. Only chargeToAccount can refuse the
 * entry, and it does so before it changes captions or frames.
 */
#include "sale/account_tender.h"

#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "devices/customer_display.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

using core::CustomerDisplayOperation;
using namespace platform::literals;

namespace {

// The charge is the exact total: the total to pay loses its rounding. `shown` is the total as
// the result line shows it.
void showCharged(core::Till& till, SaleWindow& w, const std::string& shown, PaymentResult result) {
    showResultLabel(till, w, result);
    payExactTotal(till);
    showResultValue(till, w, till.sale.payment.exactTotal, shown + "   " + w.currencyWord());
    // Tendered and total are the same amount: an exact 12.52 is tendered as 12.52 even where
    // rounding had made it 12.50.
    setTenderedAmount(till, core::formatTwoDecimals(till.sale.payment.exactTotal));
}

}  // namespace

TenderOutcome chargeToAccount(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    // A lone "*", blanks around it ignored, is refused here while the paid field is still visible,
    // so the focus can return to it.
    if (platform::trim(w.Annettu[0].text()) == "*") {
        refusePaidEntry(till, step, core::Message::paymentNeedsCustomer);
        return TenderOutcome::FocusInField;
    }
    w.malab[1].setCaption("Myyntitiliin");
    w.vtex[1].setVisible(false);
    w.Annettu[0].setVisible(false);
    w.malab[1].setVisible(false);
    switch (step.code) {
        case PaymentCode::Invoice:
            showPaymentFrame(till, w, core::PaymentFrameKind::Invoicing);
            devices::setCustomerDisplayText(till, CustomerDisplayOperation::Lower, "LASKU   ");
            break;
        case PaymentCode::SalesAccount:
            showPaymentFrame(till, w, core::PaymentFrameKind::SalesAccount);
            devices::setCustomerDisplayText(till, CustomerDisplayOperation::Upper, "M-TILI  ");
            break;
        // Every code other than the two above is treated as a collective invoice, so a new code
        // sent here needs its own case.
        default:
            showPaymentFrame(till, w, core::PaymentFrameKind::CollectiveInvoice);
            devices::setCustomerDisplayText(till, CustomerDisplayOperation::Lower, "K-LASKU ");
            break;
    }
    // The branches only set the text; this one send serves all three.
    devices::sendCustomerDisplay(till);
    showCharged(till, w, core::formatTwoDecimals(till.sale.payment.exactTotal),
                PaymentResult::Charged);
    return TenderOutcome::ClosingSequence;
}

// Unlike chargeToAccount, this has no refusal and sets no customer display text. The amount shown
// comes from `step`, the amount tendered from the till's payment, so both must hold the same
// total.
TenderOutcome payByOtherMethod(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    showPaymentFrame(till, w, core::PaymentFrameKind::AccountDebtPayment);
    w.malab[1].setCaption("Maksutapa");
    // The text typed stays in the paid field: the commit keeps it as the method's name.
    showCharged(till, w, core::formatAmount(step.exactTotal, 11), PaymentResult::PaidByOtherMethod);
    return TenderOutcome::ClosingSequence;
}

}  // namespace sale
