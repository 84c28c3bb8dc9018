#pragma once
// The payment's facts (till.sale.payment) set where the sale shows them; every step reads them
// there, never back from a control.

#include <optional>
#include <string>

#include "core/payment_code.h"
#include "core/payment_frame_kind.h"
#include "platform/currency.h"
#include "sale/payment_in_progress.h"

namespace core {
struct Till;
}

namespace sale {

class SaleWindow;

// What the payment frame takes, shown as its caption.
void showPaymentFrame(core::Till& till, SaleWindow& w, core::PaymentFrameKind frame);
// The voucher's total to the cent and the total to pay, as amount texts (an empty text is 0).
void setVoucherTotals(core::Till& till, const std::string& exactTotal,
                      const std::string& totalToPay);
void setExactTotal(core::Till& till, const std::string& exactTotal);
void setTotalToPay(core::Till& till, const std::string& totalToPay);
// A payment that takes the voucher at its exact total: the total to pay loses its rounding.
void payExactTotal(core::Till& till);
// The exact total as the frame shows it: empty while a cash movement's amount is awaited.
std::string exactTotalText(const PaymentInProgress& payment);
// What the tender step settled, as an amount text.
void setTenderedAmount(core::Till& till, const std::string& tendered);
void setPaymentCode(core::Till& till, std::optional<core::PaymentCode> code);
void setPartAmountEntry(core::Till& till, const std::string& entry);
// The paper document offered as option 3 of the after-sale options, shown as its caption.
void offerPaperDocument(core::Till& till, SaleWindow& w, PaperDocument document);
// The result line's label, naming `result`; its text as shown.
void showResultLabel(core::Till& till, SaleWindow& w, PaymentResult result);
std::string resultLabelText(const PaymentInProgress& payment);
// The result line's value: `amount` as `shown` writes it (0 with "" for none).
void showResultValue(core::Till& till, SaleWindow& w, platform::Currency amount,
                     const std::string& shown);
// The two lines of a stored document, shown in the result line.
void showDocumentLines(core::Till& till, SaleWindow& w, const std::string& numberLine,
                       const std::string& detailLine);

}  // namespace sale
