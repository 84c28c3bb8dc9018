#pragma once
// The payment's facts (till.sale.payment) set where the sale shows them. The hidden total label
// ASYHT, the result line's tag and the paid field's tag still carry the same facts to the card
// steps, which read those controls: each setter keeps both in step.

#include <optional>
#include <string>

#include "core/payment_code.h"

namespace core {
struct Till;
}

namespace sale {

class SaleWindow;

// The voucher's total to the cent and the total to pay, as amount texts.
void setVoucherTotals(core::Till& till, SaleWindow& w, const std::string& exactTotal,
                      const std::string& totalToPay);
void setExactTotal(core::Till& till, SaleWindow& w, const std::string& exactTotal);
void setTotalToPay(core::Till& till, SaleWindow& w, const std::string& totalToPay);
// A payment that takes the voucher at its exact total: the total to pay loses its rounding.
void payExactTotal(core::Till& till, SaleWindow& w);
// What the tender step settled, as an amount text.
void setTenderedAmount(core::Till& till, SaleWindow& w, const std::string& tendered);
void setPaymentCode(core::Till& till, SaleWindow& w, std::optional<core::PaymentCode> code);
void setPartAmountEntry(core::Till& till, SaleWindow& w, const std::string& entry);
// The two lines of a stored document, shown in the result line.
void showDocumentLines(core::Till& till, SaleWindow& w, const std::string& numberLine,
                       const std::string& detailLine);

}  // namespace sale
