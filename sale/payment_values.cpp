/*
 * Writes the facts of the payment being taken into the sale's state and, where the cashier sees
 * them, puts the matching text on the window in the same call, so that the two agree. Amounts come
 * in as texts, are kept as currency values and are formatted again when shown. The result line is
 * built from the stored payment, so the facts it needs have to be stored before it is shown.
 */
#include "sale/payment_values.h"

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

using namespace platform::literals;

namespace {

// The two blanks at the end belong to the caption. Texts with letters outside ASCII carry the _w
// suffix, and a new caption with such letters needs it too.
std::string paperDocumentCaption(PaperDocument document) {
    switch (document) {
        case PaperDocument::None:
            return "";
        case PaperDocument::CashInvoice:
            return "Tulosta myyntitapahtumasta käteislasku paperille  "_w;
        case PaperDocument::InvoiceCopy:
            return "Tulosta laskusta ylimääräinen laskukopio  "_w;
        case PaperDocument::DeliveryList:
            return "Tee myyntitilitapahtumasta lähetysluettelo  "_w;
        case PaperDocument::OfferCopy:
            return "Tulosta tästä tarjouksesta kopio arkkikirjoittimelle  "_w;
        case PaperDocument::OrderConfirmationCopy:
            return "Tulosta tilausvahvistuksesta kopio arkkikirjoittimelle  ";
    }
    // Reached only by a value outside the enumerators. Without a default case in the switch, a
    // compiler can warn when a new document has no caption.
    return "";
}

// A stored document has no fixed caption here, because resultLabelText takes its label from the
// document's number line.
std::string resultCaption(PaymentResult result) {
    switch (result) {
        case PaymentResult::None:
        case PaymentResult::StoredDocument:
            return "";
        case PaymentResult::Change:
            return " Takaisin";
        case PaymentResult::PartPaymentRest:
            return " Jäljellä"_w;
        case PaymentResult::MoreToPay:
            return " Maksettava";
        case PaymentResult::Charged:
            return " Veloitettu";
        case PaymentResult::PaidByOtherMethod:
            return " Maksettu";
        case PaymentResult::CreditedToAccount:
            return " Hyvitetään"_w;
        case PaymentResult::AutomaticInvoicing:
            return " Automaattilaskutus";
    }
    return "";
}

}  // namespace

void showPaymentFrame(core::Till& till, SaleWindow& w, core::PaymentFrameKind frame) {
    till.sale.payment.frame = frame;
    w.maframe.setCaption(core::paymentFrameCaption(frame));
}

void setVoucherTotals(core::Till& till, const std::string& exactTotal,
                      const std::string& totalToPay) {
    setExactTotal(till, exactTotal);
    setTotalToPay(till, totalToPay);
}

void setExactTotal(core::Till& till, const std::string& exactTotal) {
    till.sale.payment.exactTotal = amountValue(exactTotal);
    // Tells a missing amount from a real zero: "" and "0.00" both store 0, but only "" is shown as
    // empty again by exactTotalText.
    till.sale.payment.exactTotalAwaited = exactTotal.empty();
}

void setTotalToPay(core::Till& till, const std::string& totalToPay) {
    // A negative amount is kept as such: it means money back, and the key filter then accepts a
    // leading minus in the paid field.
    till.sale.payment.totalToPay = amountValue(totalToPay);
}

// An exact total of 10.02 that was rounded to 10.00 becomes 10.02 to pay. The exact total has to
// be set first, since it is read from the payment.
void payExactTotal(core::Till& till) {
    setTotalToPay(till, core::formatTwoDecimals(till.sale.payment.exactTotal));
}

std::string exactTotalText(const PaymentInProgress& payment) {
    return payment.exactTotalAwaited ? "" : core::formatTwoDecimals(payment.exactTotal);
}

void setTenderedAmount(core::Till& till, const std::string& tendered) {
    till.sale.payment.tendered = amountValue(tendered);
}

// An empty optional takes the code away again.
void setPaymentCode(core::Till& till, std::optional<core::PaymentCode> code) {
    till.sale.payment.code = code;
}

// An empty entry removes the part payment mark, and with it the key filter brings back its limit
// on the paid field's length.
void setPartAmountEntry(core::Till& till, const std::string& entry) {
    till.sale.payment.partAmountEntry = entry;
}

void offerPaperDocument(core::Till& till, SaleWindow& w, PaperDocument document) {
    till.sale.payment.paperDocument = document;
    w.mop[3].setCaption(paperDocumentCaption(document));
}

// For a stored document the answer depends on documentNumberLine, which has to be set by then.
std::string resultLabelText(const PaymentInProgress& payment) {
    return payment.result == PaymentResult::StoredDocument ? payment.documentNumberLine
                                                           : resultCaption(payment.result);
}

// The result is stored first because the caption is worked out from the payment.
void showResultLabel(core::Till& till, SaleWindow& w, PaymentResult result) {
    till.sale.payment.result = result;
    w.maots.setCaption(resultLabelText(till.sale.payment));
}

void showResultValue(core::Till& till, SaleWindow& w, platform::Currency amount,
                     const std::string& shown) {
    // Only the amount is rounded to the cent; the shown text is kept as given, so the caller has
    // to pass two that agree.
    till.sale.payment.resultAmount = amount.rounded(2);
    till.sale.payment.resultValue = shown;
    w.takaisin.setCaption(shown);
}

void showDocumentLines(core::Till& till, SaleWindow& w, const std::string& numberLine,
                       const std::string& detailLine) {
    PaymentInProgress& payment = till.sale.payment;
    payment.documentNumberLine = numberLine;
    payment.documentDetailLine = detailLine;
    // Comes after the two lines are stored, or the label would show the number line of an earlier
    // document or none. The value below has no amount, so resultAmount becomes 0 and the detail
    // line takes its place on the window.
    showResultLabel(till, w, PaymentResult::StoredDocument);
    showResultValue(till, w, {}, detailLine);
}

}  // namespace sale
