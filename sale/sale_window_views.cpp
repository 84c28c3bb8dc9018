// The facts of the sale window's payment frame as the receipt texts read them
// (devices/sale_receipt_view.h): the payment's amounts, code and result line from the payment in
// progress, the amount typed from the paid field, the rest from what the window keeps.

#include <string>

#include "cards/cards_state.h"
#include "core/till.h"
#include "devices/receipt_lines.h"
#include "sale/payment_codes.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

bool SaleWindow::hasGoodsLines() const {
    return facts_.goodsLines;
}

platform::Currency SaleWindow::paidAmount() const {
    return devices::amountOfText(Annettu[0].text());
}

std::string SaleWindow::paymentCodeText() const {
    const std::optional<PaymentCode>& code = till_.sale.payment.code;
    return code ? std::to_string(codeNumber(*code)) : std::string();
}

platform::Currency SaleWindow::amountToPay() const {
    return till_.sale.payment.totalToPay;
}

platform::Currency SaleWindow::voucherAmount() const {
    return till_.sale.payment.exactTotal;
}

platform::Currency SaleWindow::tenderedAmount() const {
    return till_.sale.payment.tendered;
}

bool SaleWindow::authorisedOnline() const {
    return till_.cards.codeAuthorisedOnline;
}

devices::PaymentResultLine SaleWindow::resultLine() const {
    const PaymentInProgress& payment = till_.sale.payment;
    return {resultLabelText(payment), payment.resultValue, payment.resultAmount,
            payment.result == PaymentResult::PartPaymentRest};
}

void SaleWindow::showCreditedToAccount() {
    showResultLabel(till_, *this, PaymentResult::CreditedToAccount);
}

}  // namespace sale
