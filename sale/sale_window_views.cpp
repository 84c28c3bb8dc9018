// The facts of the sale window's payment frame as the receipt texts read them
// (devices/sale_receipt_view.h): the payment's amounts and code from the payment in progress, the
// rest from the fields and captions that show them.

#include <string>

#include "core/till.h"
#include "devices/receipt_lines.h"
#include "sale/payment_codes.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

bool SaleWindow::hasGoodsLines() const {
    return akoodi0.tag() == "T";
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

platform::Currency SaleWindow::changeOrRest() const {
    return devices::amountOfText(takaisin.caption());
}

}  // namespace sale
