/*
 * Carries out what the cashier picks after a voucher is committed. Enter and a double click on an
 * option button go to carryOutAfterSaleOption, while focus changes mark the button, show its help
 * and preview the statement. Option 0 starts the next sale directly; the others run inside
 * followUp, which puts the focus back on option 0. What is printed or cancelled depends on
 * till.sale.payment.code, so the state of the finished sale has to stand until the next one
 * starts.
 */
#include "sale/after_sale_options.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/customer_display.h"
#include "core/field_help.h"
#include "core/payment_code.h"
#include "core/till.h"
#include "core/wait_window.h"
#include "devices/customer_display.h"
#include "devices/devices_state.h"
#include "devices/print_dispatch.h"
#include "devices/print_list_copy.h"
#include "devices/receipt_text.h"
#include "invoicing/invoice_document.h"
#include "invoicing/owed_invoice.h"
#include "invoicing/owed_paid_printing.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/credit_receipt.h"
#include "sale/line_field.h"
#include "sale/new_sale.h"
#include "sale/payment_codes.h"
#include "sale/payment_key_filter.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace sale {

using namespace platform::literals;
using invoicing::InvoiceDocumentKind;

namespace {

// The values are the indices of the mop array, so they follow the button order. Index 5 lies
// outside the range that carryOutAfterSaleOption accepts.
enum Option { kNextSale = 0, kStatement = 1, kCopy = 2, kPaperDocument = 3, kCancel = 4 };
constexpr int kFocusPasser = 5;

constexpr int16_t kHelpNextSale = 54;
constexpr int16_t kHelpCancel = 55;
constexpr int16_t kHelpCopy = 61;
constexpr int16_t kHelpStatement = 63;
constexpr int16_t kHelpInvoiceCopy = 149;
constexpr int16_t kHelpCashInvoice = 150;
// The receipt picture drawn again from the end of the receipt, cleared first.
constexpr int16_t kReceiptEndOffset = -1;
constexpr int16_t kClearFirst = 0;

// An empty payment code equals none of the codes named here, so it takes the second branch and
// prints a plain voucher copy.
void printCopy(core::Till& till, SaleWindow& w) {
    const std::optional<PaymentCode> code = till.sale.payment.code;
    if (code == PaymentCode::TypedCard || code == PaymentCode::Cash ||
        code == PaymentCode::MagneticTrack) {
        devices::dispatchPrintList(till, core::DocumentKind::receiptCopyWithInvoice);
    } else if (code != PaymentCode::Invoice ||
               till.registry.get("Asiakas", "Lähete"_w, "On") != "On") {
        devices::dispatchPrintList(till, core::DocumentKind::receiptCopy);
    } else {
        invoicing::printInvoiceDocument(till, InvoiceDocumentKind::DeliveryNote);
        w.mop[kPaperDocument].setEnabled(false);
    }
}

// The order of the tests matters: documents already stored, owed or composed are tried first, and
// building one with printInvoiceDocument is the last resort.
void printPaperDocument(core::Till& till) {
    const std::optional<PaymentCode> code = till.sale.payment.code;
    if (code == PaymentCode::SalesAccount) return;
    // The sale's own invoice, not whatever job was handed over last: after a hand-over that
    // failed, that can be another document.
    if (code == PaymentCode::Invoice) {
        invoicing::printSaleInvoiceAgain(till, till.sale.storedInvoiceDocument);
        return;
    }
    // Documents the sale still owes (their store failed) print from their mark, not built again.
    if (invoicing::owedPaidDocumentsStand(till)) {
        invoicing::finishOwedPaidDocuments(till, false);
        return;
    }
    InvoiceDocumentKind kind = InvoiceDocumentKind::CashInvoice;
    if (code == PaymentCode::CollectiveInvoice) {
        kind = InvoiceDocumentKind::DeliveryNote;
    } else if (code && isOffer(*code)) {
        kind = InvoiceDocumentKind::Offer;
    } else if (code && isOrder(*code)) {
        kind = InvoiceDocumentKind::OrderConfirmation;
    }
    // The cash invoice its commit composed prints as a copy: built again, it would write the
    // sale's mail file and post its account lines once more. So would one an A4 sale paid at the
    // till did not compose.
    if (kind == InvoiceDocumentKind::CashInvoice) {
        // On an A4 till, a sale with code 1 that has no composed document ends with a message to
        // the cashier. Code 4 does not count as paid at the till, so it goes on and its cash
        // invoice is built.
        if (invoicing::printPaidDocumentCopy(till, till.devices.saleA4Documents, kind)) return;
        if (code && core::isPaidAtTill(*code) && devices::receiptPortIsA4(till, "")) {
            devices::tellNoA4DocumentToCopy(till);
            return;
        }
    }
    invoicing::printInvoiceDocument(till, kind);
}

// An offer or order removed from the stored documents. One that another till removed already
// counts as removed; one that stays on the disk keeps the options as they were.
bool deleteStoredDocument(core::Till& till) {
    const std::string path = till.app->form<StoredDocumentDialog>().mark().writtenPath();
    // The second existence test covers a file that another till removes between the first test and
    // the delete: the delete fails, yet the document is gone, which is the result wanted.
    if (!platform::fileExists(path) || platform::deleteFile(path) || !platform::fileExists(path)) {
        return true;
    }
    till.boxes.show("Tiedostoa "_w + path +
                        " ei voitu poistaa. Tarkista, ettei sitä ole avattu muualla, ja peruuta "
                        "uudelleen."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    return false;
}

// The customer display is reached only when something was cancelled: a file that could not be
// deleted and a credit receipt that was not made both return before it.
void cancelVoucher(core::Till& till, SaleWindow& w) {
    const std::optional<PaymentCode> code = till.sale.payment.code;
    if (code && (isOffer(*code) || isOrder(*code))) {
        if (!deleteStoredDocument(till)) return;
        // With the stored file gone there is nothing left to copy, print or cancel; the statement
        // concerns the account and keeps its state.
        for (const int option : {kCopy, kPaperDocument, kCancel}) w.mop[option].setEnabled(false);
        w.myykuitti.cls();
        w.mop[kNextSale].setCaption(isOffer(*code)
                                        ? "Tarjous on poistettu, jatka uudella myyntitapahtumalla "
                                        : "Tilaus on poistettu, jatka uudella myyntitapahtumalla ");
    } else {
        devices::composeReceiptText(till, devices::receipt_text::kCreditReceipt);
        // A credit receipt that was made spends the option itself; without one nothing was
        // cancelled, and the customer is not told otherwise.
        if (w.mop[kCancel].enabled()) return;
    }
    devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Cancelled, "");
}

// Runs one option with the picture hidden. The picture is shown again before the focus is set
// because option 0 stands in it, and that focus change runs enterOption, which puts up the help
// line of option 0.
void followUp(core::Till& till, SaleWindow& w, int option) {
    core::WaitWindow& wait = core::waitWindow(till);
    wait.show();
    wait.setFocus();
    wait.refresh();
    w.mapic[1].setVisible(false);
    switch (option) {
        case kStatement:
            devices::dispatchPrintList(till, core::DocumentKind::accountStatement);
            break;
        case kCopy:
            printCopy(till, w);
            break;
        case kPaperDocument:
            printPaperDocument(till);
            break;
        case kCancel:
            cancelVoucher(till, w);
            break;
        default:
            break;
    }
    w.mapic[1].setVisible(true);
    w.mop[kNextSale].setFocus();
    wait.hide();
}

// Index 5 is left unmarked and only hands the focus on; that setFocus leads back into this handler
// with index 0, which does the marking and the help.
void enterOption(core::Till& till, SaleWindow& w, int option) {
    w.APUTXT.setVisible(false);
    if (option != kFocusPasser) markOption(w.mop[option], true);
    switch (option) {
        case kNextSale:
            core::showFieldHelp(till, kHelpNextSale);
            w.Annettu[kPaidField].setBackColor(ui::kWhite);
            w.Annettu[kPaidField].setForeColor(ui::kBlack);
            till.app->screen().setMousePointer(ui::kPointerDefault);
            break;
        case kStatement:
            core::showFieldHelp(till, kHelpStatement);
            w.previewAccountStatement();
            break;
        case kCopy:
            core::showFieldHelp(till, kHelpCopy);
            break;
        case kPaperDocument:
            core::showFieldHelp(till, till.sale.payment.paperDocument == PaperDocument::CashInvoice
                                          ? kHelpCashInvoice
                                          : kHelpInvoiceCopy);
            break;
        case kCancel:
            core::showFieldHelp(till, kHelpCancel);
            break;
        case kFocusPasser:
            w.mop[kNextSale].setFocus();
            break;
        default:
            break;
    }
}

}  // namespace

void carryOutAfterSaleOption(core::Till& till, int option) {
    if (option < kNextSale || option > kCancel) return;
    if (option == kNextSale) {
        startNewSale(till);
        return;
    }
    followUp(till, saleWindow(till), option);
}

// The handlers keep references to the till and the window, so both must outlive the button array.
void wireAfterSaleOptions(core::Till& till, SaleWindow& w) {
    w.mop.onClick = [&till](int index) {
        // A click on option 0 while it already has the focus brings no focus change, so its help
        // is shown from here.
        if (index != kNextSale) return;
        till.app->screen().setMousePointer(ui::kPointerDefault);
        core::showFieldHelp(till, kHelpNextSale);
    };
    w.mop.onDblClick = [&till](int index) { carryOutAfterSaleOption(till, index); };
    w.mop.onKeyDown = [&till](int index, int& keyCode, int& shift) {
        if (keyCode != ui::kKeyReturn) return;
        // The key is cleared before the option runs, because carrying it out can move the focus to
        // another control.
        keyCode = 0;
        shift = 0;
        carryOutAfterSaleOption(till, index);
    };
    w.mop.onGotFocus = [&till, &w](int index) { enterOption(till, w, index); };
    w.mop.onLostFocus = [&till, &w](int index) {
        if (index != kFocusPasser) markOption(w.mop[index], false);
        // Undoes the preview made by enterOption, so the receipt picture shows the voucher again
        // whichever control comes next.
        if (index == kStatement) w.myynayta(till, kReceiptEndOffset, kClearFirst);
    };
}

}  // namespace sale
