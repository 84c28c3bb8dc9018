#include "devices/print_dispatch.h"

#include "core/payment_code.h"
#include "core/system_records.h"
#include "core/till.h"
#include "devices/goods_receipt_print.h"
#include "devices/print_bookkeeping.h"
#include "devices/print_list_copy.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "invoicing/invoice_document.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {
namespace {

using namespace print_list;

// Without a code the voucher counts as paid by a typed card number (0).
core::PaymentCode paymentCode(core::Till& till) {
    const ui::Control* paid = windowControl(till, "cfmyy", "Annettu", 0);
    return core::paymentCodeOfText(paid == nullptr ? "" : paid->tag())
        .value_or(core::PaymentCode::TypedCard);
}

void printCardPart(core::Till& till, const ui::ListBox* cardPart) {
    copyListToBuffer(till, cardPart, true);
    printReceiptBuffer(till, "");
}

void printSaleReceipt(core::Till& till) {
    const core::PaymentCode code = paymentCode(till);
    if (code == core::PaymentCode::Invoice) return;
    const bool a4 = receiptPortIsA4(till, "");
    std::string documentCode = document_code::kTillTransactions;
    const ui::ListBox* cardPart = windowList(till, "cfmyy", "myylistc");
    if (hasLines(cardPart)) {
        printCardPart(till, cardPart);
        if (a4) {
            // A voucher paid at the till prints as a cash invoice in A4 mode.
            if (core::isPaidAtTill(code)) {
                invoicing::printInvoiceDocument(till,
                                                invoicing::invoice_document::kCardPaymentDocument);
            } else {
                printBufferOnA4(till);
            }
        }
        documentCode = "";
    }
    copyListToBuffer(till, windowList(till, "cfmyy", "myylista"), true);
    printReceiptBuffer(till, documentCode);
    if (!a4) return;
    if (!core::isPaidAtTill(code)) {
        printBufferOnA4(till);
    } else if (documentAllowed(till, documentCode)) {
        invoicing::printInvoiceDocument(till, invoicing::invoice_document::kCashInvoice);
    }
}

// A copy always prints; on an A4 till the copy with invoice asks a cash invoice for each part.
void printReceiptCopy(core::Till& till, bool withInvoice) {
    const bool invoice = withInvoice && receiptPortIsA4(till, "");
    const ui::ListBox* cardPart = windowList(till, "cfmyy", "myylistc");
    if (hasLines(cardPart)) {
        printCardPart(till, cardPart);
        if (invoice)
            invoicing::printInvoiceDocument(till, invoicing::invoice_document::kCashInvoice);
    }
    copyListToBuffer(till, windowList(till, "cfmyy", "myylista"), true);
    printReceiptBuffer(till, "");
    if (invoice) invoicing::printInvoiceDocument(till, invoicing::invoice_document::kCashInvoice);
}

// Copies a list and empties it: its lines are printed and done with.
void takeList(core::Till& till, const char* form, const char* name, bool cut) {
    ui::ListBox* list = windowList(till, form, name);
    copyListToBuffer(till, list, cut);
    if (list != nullptr) list->clear();
}

void printList(core::Till& till, const char* form, const char* name, bool cut,
               const std::string& documentCode) {
    copyListToBuffer(till, windowList(till, form, name), cut);
    printReceiptBuffer(till, documentCode);
}

}  // namespace

void dispatchPrintList(core::Till& till, int16_t kind) {
    core::refreshSystemRecords(till);
    runDayChange(till, kind);
    switch (kind) {
        case kSaleReceipt:
            printSaleReceipt(till);
            break;
        case kProductHistory:
            till.goodsin.inventoryVoucherTotal = platform::Currency();
            takeList(till, "cftuo", "tuolista", false);
            printReceiptBuffer(till, document_code::kInventoryTransactions);
            break;
        case kGoodsReceipt:
            printGoodsReceiptVoucher(till);
            break;
        case kSaleClosed:
            till.sale.saleLineCount = 0;
            break;
        case kUserLog:
            takeList(till, "cfsala", "hlolista", false);
            printReceiptBuffer(till, document_code::kUserLogSlips);
            break;
        case kCampaign:
            numberNewCampaign(till);
            printList(till, "cfase", "aselista", false, "");
            break;
        case kSettings:
            takeList(till, "kassa2", "mlylista", false);
            printOnSheetOrReceipt(till);
            stampSettingsChange(till);
            break;
        case kFeedbackList:
        case kFeedbackFile:
        case kPreparedBuffer:
            printOnSheetOrReceipt(till);
            break;
        case kReceiptCopyWithInvoice:
            printReceiptCopy(till, true);
            break;
        case kReceiptCopy:
            printReceiptCopy(till, false);
            break;
        case kAccountStatement:
            copyListToBuffer(till, windowList(till, "cfmyy", "myylistb"), true);
            printOnSheetOrReceipt(till);
            break;
        case kCardRanges:
            printList(till, "cfkor", "korlistb", true, "");
            stampSettingsChange(till);
            break;
        case kCardTerms:
            printList(till, "cfkor", "korlista", true, "");
            stampSettingsChange(till);
            break;
        case kRightsSlip:
            printList(till, "cfmja", "mjalista", true, "");
            break;
        case kCashSettlement:
            takeList(till, "cfrap", "raplistc", false);
            printOnSheetOrReceipt(till);
            break;
        default:
            break;
    }
}

}  // namespace devices
