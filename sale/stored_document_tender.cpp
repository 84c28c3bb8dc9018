#include "sale/stored_document_tender.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "core/amount_format.h"
#include "core/messages.h"
#include "core/number_series.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "devices/customer_display.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/payment_values.h"
#include "sale/sale_documents.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/list_box.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int16_t kOfferNumberSeries = 12;
constexpr int16_t kOrderNumberSeries = 11;
constexpr std::size_t kDocumentTitleBlankWidth = 38;
const std::string kOfferTitle = " ************  TARJOUS  ************* ";
const std::string kOrderTitle = " ********** TILAUSVAHVISTUS ********* ";
const std::string kRecipeTitle = " ********** TUOTERESEPTI ********* ";

// The text typed after the tender's two letters.
std::string textAfterTenderLetters(const std::string& entry) {
    return platform::trimLeft(platform::mid(entry, 3));
}

bool customerIsWholeNumber(const std::string& customer) {
    if (customer.empty()) return false;
    for (const char c : customer) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

// The refusal of a document for a customer that cannot have one: the text typed stays when
// there is nothing to pay.
TenderOutcome refuseDocumentCustomer(core::Till& till, const TenderStep& step) {
    core::showMessage(till, core::Message::paymentNeedsCustomer);
    if (step.exactTotal > platform::Currency{}) return TenderOutcome::FieldReset;
    saleWindow(till).Annettu[0].setFocus();
    return TenderOutcome::FocusInField;
}

std::string numberCaption(core::Till& till, const char* label, int16_t series) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d",
                  static_cast<int>(core::advanceNumberSeries(till, series, 0) + 1));
    return label + std::string(digits);
}

// The common part of every document: the total to pay in the paid field, the frame's captions
// and the part amount kept for the commit in the result label's tag.
void showDocumentFrame(core::Till& till, SaleWindow& w, TenderStep& step,
                       core::PaymentFrameKind frame, const std::string& done) {
    w.Annettu[0].setText(core::formatTwoDecimals(till.sale.payment.totalToPay));
    showPaymentFrame(till, w, frame);
    step.storedCaption = done;
    setTenderedAmount(till, core::formatTwoDecimals(step.partAmount));
}

// The display word in the buffer, the customer's payment term for the document's questions,
// and the title over a blank line at the top of the on-screen receipt.
// A store told as not stored leaves the heading its try put on the receipt: the next try's takes
// its place, so that the document prints with one title.
void dropEarlierHeading(ui::ListBox& receipt) {
    const std::string blank(kDocumentTitleBlankWidth, ' ');
    while (receipt.listCount() >= 2 && receipt.items().at(1).text == blank) {
        const std::string& top = receipt.items().at(0).text;
        if (top != kOfferTitle && top != kOrderTitle && top != kRecipeTitle) return;
        receipt.removeItem(0);
        receipt.removeItem(0);
    }
}

void putDocumentHeading(core::Till& till, const std::string& displayWord,
                        const std::string& title) {
    devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Lower, displayWord);
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::showPaymentTerm);
    SaleWindow& w = saleWindow(till);
    dropEarlierHeading(w.myylista);
    w.myylista.addItem(std::string(kDocumentTitleBlankWidth, ' '), 0);
    w.myylista.addItem(title, 0);
    w.myynayta(till, 0, 0);
}

TenderOutcome storeAsOffer(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    showDocumentFrame(till, w, step, core::PaymentFrameKind::Offer, "Tehty tarjous");
    const std::string number = numberCaption(till, " Tarjousnumero = ", kOfferNumberSeries);
    const std::string validity = textAfterTenderLetters(step.entry);
    showDocumentLines(
        till, w, number,
        validity.empty() ? " Voimassa toistaiseksi " : " Voimassa " + validity + " asti");
    w.mop[0].setCaption("Tarjous on tehty, jatka uudella myyntitapahtumalla  ");
    offerPaperDocument(till, w, PaperDocument::OfferCopy);
    w.mop[4].setCaption("Peruuta tarjous poistamalla rivit tarjouskannasta ");
    putDocumentHeading(till, "TARJOUS  ", kOfferTitle);
    return TenderOutcome::ClosingSequence;
}

TenderOutcome storeAsOrder(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    if (textAfterTenderLetters(step.entry).empty()) step.entry = "TI*";
    showDocumentFrame(till, w, step, core::PaymentFrameKind::Order, "Tehty tilaus");
    showDocumentLines(till, w, numberCaption(till, " Tilausnumero = ", kOrderNumberSeries),
                      " Toimitusaika = " + textAfterTenderLetters(step.entry));
    w.mop[0].setCaption("Tilaus on tehty, jatka uudella myyntitapahtumalla  ");
    offerPaperDocument(till, w, PaperDocument::OrderConfirmationCopy);
    w.mop[4].setCaption("Peruuta koko tilaus poistamalla rivit tilauskannasta ");
    putDocumentHeading(till, "TILAUS  ", kOrderTitle);
    return TenderOutcome::ClosingSequence;
}

TenderOutcome storeAsRecipe(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    const std::string quickCode = textAfterTenderLetters(step.entry);
    // The quick code names the recipe's file: one the commit would refuse is refused here, before
    // the frame changes.
    if (!isSafeQuickCode(platform::trim(quickCode))) {
        refusePaidEntry(till, step, core::Message::entryNotAPayment);
        return TenderOutcome::FocusInField;
    }
    showDocumentFrame(till, w, step, core::PaymentFrameKind::Recipe, "Tuoteresepti tehty ");
    showDocumentLines(till, w, " Uusi tuoteresepti", " Pikakoodi = " + quickCode);
    till.sale.payment.recipeQuickCode = platform::trim(quickCode);
    w.mop[0].setCaption("Tuoteresepti tehty, jatka uudella myyntitapahtumalla  ");
    w.mop[3].setEnabled(false);
    w.mop[4].setEnabled(false);
    putDocumentHeading(till, "RESEPTI  ", kRecipeTitle);
    return TenderOutcome::ClosingSequence;
}

}  // namespace

TenderOutcome storeSaleAsDocument(core::Till& till, TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    const std::string customer = platform::trim(w.akoodi0.text());
    switch (step.code) {
        case PaymentCode::RecipeByQuickCode:
        case PaymentCode::RecipeByQuickCodeD:
            return storeAsRecipe(till, step);
        case PaymentCode::AutomaticInvoicingRows:
            // The rows file is named by the customer's number; the commit refuses other codes.
            if (!customerIsWholeNumber(customer)) return refuseDocumentCustomer(till, step);
            showResultLabel(till, w, PaymentResult::AutomaticInvoicing);
            return TenderOutcome::ClosingSequence;
        default:
            break;
    }
    if (customer == "*") return refuseDocumentCustomer(till, step);
    switch (step.code) {
        case PaymentCode::Order:
        case PaymentCode::OrderWithReceiptCopy:
        case PaymentCode::OrderPrinted:
            return storeAsOrder(till, step);
        default:
            return storeAsOffer(till, step);
    }
}

}  // namespace sale
