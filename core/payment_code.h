#pragma once
// The voucher's payment code: what the tender step decides, what the commit stores in the closing
// journal record's attribute and account-event kind, and what the receipt, the print dispatcher
// and the after-sale options choose by. The till sale owns it (sale/payment_codes.h); it is
// declared down here, a plain header of its own, because the receipts and the journal readers
// below the sale name it too.

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

enum class PaymentCode : int16_t {
    InternalWithoutReceivables = -2,  // an internal sale on invoice or account, no receivables
    TypedCard = 0,
    Cash = 1,
    WithoutReceivables = 2,  // invoice or sales account while the receivables are off
    CollectiveInvoice = 3,
    OtherMethod = 4,
    SalesAccount = 5,
    Invoice = 6,
    BankCardImprint = 7,
    CreditCardImprint = 8,
    MagneticTrack = 9,
    Emv = 10,
    Offer = 87,
    OfferWithReceiptCopy = 88,
    OfferPrinted = 89,
    AutomaticInvoicingRows = 94,
    RecipeByQuickCode = 95,
    RecipeByQuickCodeD = 96,
    Order = 97,
    OrderWithReceiptCopy = 98,
    OrderPrinted = 99,
};

constexpr int16_t codeNumber(PaymentCode code) {
    return static_cast<int16_t>(code);
}

// The code whose number the text is, written as the payment's code is shown ("1", "-2", "87");
// none for any other text: the empty text of a voucher not tendered yet, or a text that is no code.
std::optional<PaymentCode> paymentCodeOfText(std::string_view text);

constexpr bool isOffer(PaymentCode code) {
    return code == PaymentCode::Offer || code == PaymentCode::OfferWithReceiptCopy ||
           code == PaymentCode::OfferPrinted;
}

constexpr bool isOrder(PaymentCode code) {
    return code == PaymentCode::Order || code == PaymentCode::OrderWithReceiptCopy ||
           code == PaymentCode::OrderPrinted;
}

constexpr bool isRecipe(PaymentCode code) {
    return code == PaymentCode::RecipeByQuickCode || code == PaymentCode::RecipeByQuickCodeD;
}

// Offers, orders, recipes and automatic invoicing rows: documents kept for later, not sales.
constexpr bool isStoredDocument(PaymentCode code) {
    return isOffer(code) || isOrder(code) || isRecipe(code) ||
           code == PaymentCode::AutomaticInvoicingRows;
}

// Paid at the till by cash or card: typed card number, cash, card imprints, magnetic track.
constexpr bool isPaidAtTill(PaymentCode code) {
    return code == PaymentCode::TypedCard || code == PaymentCode::Cash ||
           code == PaymentCode::BankCardImprint || code == PaymentCode::CreditCardImprint ||
           code == PaymentCode::MagneticTrack;
}

}  // namespace core
