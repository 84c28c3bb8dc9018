#include "sale/payment_values.h"

#include "core/amount_format.h"
#include "core/till.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

void setVoucherTotals(core::Till& till, SaleWindow& w, const std::string& exactTotal,
                      const std::string& totalToPay) {
    setExactTotal(till, w, exactTotal);
    setTotalToPay(till, w, totalToPay);
}

void setExactTotal(core::Till& till, SaleWindow& w, const std::string& exactTotal) {
    till.sale.payment.exactTotal = amountValue(exactTotal);
    w.ASYHT.setCaption(exactTotal);
}

void setTotalToPay(core::Till& till, SaleWindow& w, const std::string& totalToPay) {
    till.sale.payment.totalToPay = amountValue(totalToPay);
    w.ASYHT.setTag(totalToPay);
}

void payExactTotal(core::Till& till, SaleWindow& w) {
    setTotalToPay(till, w, core::formatTwoDecimals(till.sale.payment.exactTotal));
}

void setTenderedAmount(core::Till& till, SaleWindow& w, const std::string& tendered) {
    till.sale.payment.tendered = amountValue(tendered);
    w.maots.setTag(tendered);
}

void setPaymentCode(core::Till& till, SaleWindow& w, std::optional<core::PaymentCode> code) {
    till.sale.payment.code = code;
    w.Annettu[0].setTag(code ? std::to_string(core::codeNumber(*code)) : std::string());
}

void setPartAmountEntry(core::Till& till, SaleWindow& w, const std::string& entry) {
    till.sale.payment.partAmountEntry = entry;
    w.Takaisine.setTag(entry);
}

void showDocumentLines(core::Till& till, SaleWindow& w, const std::string& numberLine,
                       const std::string& detailLine) {
    PaymentInProgress& payment = till.sale.payment;
    payment.documentNumberLine = numberLine;
    payment.documentDetailLine = detailLine;
    w.maots.setCaption(numberLine);
    w.takaisin.setCaption(detailLine);
}

}  // namespace sale
