#pragma once
// The payment being taken in the sale window's payment frame, as its steps hand it on to each
// other: the voucher's totals, what the cashier typed before a "/", the payment code and what the
// tender step settled. The sale's state holds it (SaleState::payment); the steps set it where they
// show the amounts and read it here, never back from the window's labels.

#include <optional>
#include <string>

#include "core/payment_code.h"
#include "core/payment_frame_kind.h"
#include "platform/currency.h"

namespace sale {

// The paper document that option 3 of the after-sale options offers for the voucher taken.
enum class PaperDocument {
    None,                   // no voucher taken yet: the option has no caption
    CashInvoice,            // "Tulosta myyntitapahtumasta käteislasku paperille"
    InvoiceCopy,            // "Tulosta laskusta ylimääräinen laskukopio"
    DeliveryList,           // "Tee myyntitilitapahtumasta lähetysluettelo"
    OfferCopy,              // "Tulosta tästä tarjouksesta kopio arkkikirjoittimelle"
    OrderConfirmationCopy,  // "Tulosta tilausvahvistuksesta kopio arkkikirjoittimelle"
};

// What the result line of the frame names beside its value.
enum class PaymentResult {
    None,                // an empty label
    Change,              // " Takaisin": the change of cash, or what a card pays over the total
    PartPaymentRest,     // " Jäljellä": what a cash part payment leaves to a card
    MoreToPay,           // " Maksettava": what an imprinted card leaves to pay
    Charged,             // " Veloitettu": the charge to an account or an invoice
    PaidByOtherMethod,   // " Maksettu"
    CreditedToAccount,   // " Hyvitetään": a refund to the sales account
    AutomaticInvoicing,  // " Automaattilaskutus": rows stored for the automatic invoices
    StoredDocument,      // an offer's, order's or recipe's number line (documentNumberLine)
};

struct PaymentInProgress {
    // What the frame is taking, as its caption names it.
    core::PaymentFrameKind frame = core::PaymentFrameKind::Payment;
    // The voucher's total to the cent.
    platform::Currency exactTotal;
    // A cash withdrawal or deposit waits for its amount to be typed: the total (0) shows empty.
    bool exactTotalAwaited = false;
    // The total to pay: rounded to five cents while cash may still settle the voucher, the exact
    // total once an exact cash payment, a card or a charge takes it.
    platform::Currency totalToPay;
    // What the tender step settled: the cash paid, the card's part or whole, the charge.
    platform::Currency tendered;
    // The voucher's payment code as the tender step decided it; before the step, the magnetic
    // track that a start sentinel typed into the paid field announces; none otherwise.
    std::optional<core::PaymentCode> code;
    // What the paid field held when the cashier typed a "/" after it: the part amount, "/" when
    // the "/" came first, empty when no "/" was typed.
    std::string partAmountEntry;
    // The frame takes the card part of a split payment: its total is labelled "Osasumma".
    bool cardPartOfSplit = false;
    // An offer, order or recipe stored instead of paid: the line that names it and the line of
    // its detail (the validity, the delivery time, the quick code), as the frame shows them and
    // the document's invoice text keeps them; a recipe's quick code, which names its file.
    std::string documentNumberLine;
    std::string documentDetailLine;
    std::string recipeQuickCode;
    // The result line: what its label names, the amount of its value (the change, the rest, the
    // charge; 0 for none) and the value as the frame shows it.
    PaymentResult result = PaymentResult::None;
    platform::Currency resultAmount;
    std::string resultValue;
    // What option 3 of the after-sale options prints.
    PaperDocument paperDocument = PaperDocument::None;
};

}  // namespace sale
