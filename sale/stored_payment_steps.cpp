/*
 * Keeps a failure that comes after a payment is stored from being taken for a payment that failed.
 * leaveStoringBracket settles first whether the change was stored, and only an error before that
 * point reaches the caller's notStored. Later steps run through runAfterStoredPayment or
 * printStoredDocument, which show the error and let the closing sequence go on. The messages say
 * what is stored and, for prints, how to get the paper again.
 */
#include "sale/stored_payment_steps.h"

#include <cstdint>

#include "core/till.h"
#include "core/write_mode_scope.h"
#include "invoicing/owed_invoice.h"
#include "invoicing/owed_print_words.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/stored_document_dialog.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {

// `what` becomes the subject of the sentence, as in "tallennuksen viimeistely ei onnistunut", so
// it must be a noun phrase that fits there.
void tellStoredPaymentStepFailed(core::Till& till, const std::string& what,
                                 const std::exception& error) {
    till.boxes.show("Maksu on tallennettu; "_w + what + " ei onnistunut: "_w + error.what() +
                        ".\r\nÄlä ota maksua uudelleen. Korjaa syy; kopion voi tulostaa myynnin "
                        "jatkovalinnoista."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// Only a road that prints this very document again. Option 2 prints the receipt's copy of every
// voucher whose receipt the printer gets (an invoice gets none, and its option 2 may print the
// delivery note instead); option 3 prints the sale's own invoice; no option prints a warranty
// certificate.
std::string reprintAdvice(StoredDocument document) {
    if (document == StoredDocument::Invoice) return invoicing::saleInvoiceOptionAdvice();
    if (document == StoredDocument::WarrantyCertificates) {
        return "Mikään myynnin jatkovalinta ei tulosta takuutodistusta uudelleen; tee todistus "
               "tarvittaessa käsin kuitin tiedoista."_w;
    }
    // Reached by Receipt, and by any kind added later without a branch of its own above.
    return "Kun kirjoitin ja levy toimivat, tulosta kopio myynnin jatkovalinnalla 2 (kuitin "
           "kopio)."_w;
}

}  // namespace

core::PrintAfterCommit storedVoucherPrints(core::Till& till) {
    return storedVoucherPrints(till, StoredDocument::Receipt);
}

core::PrintAfterCommit storedVoucherPrints(core::Till& till, StoredDocument document) {
    const std::string notAgain = " Älä tee myyntiä tai maksua uudelleen."_w;
    // The voucher's number goes into the text here, so till.sale.storedVoucher must be set before
    // the call.
    return core::PrintAfterCommit(till, "Tosite "_w + till.sale.storedVoucher + " on tallennettu.",
                                  reprintAdvice(document) + notAgain,
                                  "Avaa laatikko sen omalla avaimella."_w + notAgain);
}

bool leaveStoringBracket(core::Till& till, core::WriteModeScope& bracket,
                         const std::function<void(const std::exception&)>& notStored) {
    // Must be read before the commit, as it is the only measure of whether an error came too late
    // to undo. With 5 before, a count still 5 in the handler means not stored and gives false; 6
    // means stored, so the error is only told and the result is true.
    const uint64_t commitsBefore = till.rollbackJournal.commitCount();
    try {
        bracket.commit();
    } catch (const std::exception& error) {
        if (till.rollbackJournal.commitCount() == commitsBefore) {
            notStored(error);
            return false;
        }
        tellStoredPaymentStepFailed(till, "tallennuksen viimeistely"_w, error);
    }
    return true;
}

void printStoredDocument(core::Till& till, core::PaymentCode code,
                         const std::function<void()>& print) {
    const bool copy = code == core::PaymentCode::OfferWithReceiptCopy ||
                      code == core::PaymentCode::OrderWithReceiptCopy;
    if (!copy && code != core::PaymentCode::OfferPrinted &&
        code != core::PaymentCode::OrderPrinted) {
        // Other codes run the print without the guard and the handler below, so an exception in it
        // goes on to the caller.
        print();
        return;
    }
    const invoicing::InvoiceDocumentKind kind =
        core::isOffer(code) ? invoicing::InvoiceDocumentKind::Offer
                            : invoicing::InvoiceDocumentKind::OrderConfirmation;
    const std::string stored = invoicing::storedDocumentLine(kind, till.sale.storedDocumentNumber) +
                               " tiedostoon "_w +
                               till.app->form<StoredDocumentDialog>().mark().writtenPath() + ".";
    // The advice follows the code: OfferWithReceiptCopy points to option 2, OfferPrinted to option
    // 3 with the word "tarjous", and OrderPrinted to option 3 with "tilausvahvistus".
    const std::string remedy =
        (copy ? "Kun kirjoitin ja levy toimivat, tulosta kopio myynnin jatkovalinnalla 2 (kuitin "
                "kopio). "_w
              : "Kun kirjoitin ja levy toimivat, tulosta "_w +
                    (core::isOffer(code) ? "tarjous"_w : "tilausvahvistus"_w) +
                    " myynnin jatkovalinnalla 3 (kopio arkkikirjoittimelle). "_w) +
        invoicing::notAgainLine(kind);
    try {
        // Lives exactly as long as the print: when print() throws, it is destroyed before the
        // handler shows its own message.
        const core::PrintAfterCommit printing(till, stored, remedy);
        print();
    } catch (const std::exception& error) {
        till.boxes.show(
            stored + " Sen tulostus ei onnistunut: "_w + error.what() + ".\r\n"_w + remedy,
            ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

void runAfterStoredPayment(core::Till& till, const std::string& what,
                           const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        // The error ends here, so steps called after this one still run.
        tellStoredPaymentStepFailed(till, what, error);
    }
}

}  // namespace sale
