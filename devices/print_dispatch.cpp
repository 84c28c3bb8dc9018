#include "devices/print_dispatch.h"

#include <functional>

#include "core/payment_code.h"
#include "core/print_service.h"
#include "core/system_records.h"
#include "core/till.h"
#include "core/window_views.h"
#include "customers/benefit_window.h"
#include "devices/devices_state.h"
#include "devices/goods_receipt_print.h"
#include "devices/owed_receipt.h"
#include "devices/print_bookkeeping.h"
#include "devices/print_list_copy.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "devices/sale_receipt_view.h"
#include "devices/unprinted_text.h"
#include "invoicing/invoice_document.h"
#include "invoicing/owed_paid_printing.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace devices {
namespace {

// Without a code the voucher counts as paid by a typed card number (0).
core::PaymentCode paymentCode(const SaleReceiptView* sale) {
    return core::paymentCodeOfText(sale == nullptr ? "" : sale->paymentCodeText())
        .value_or(core::PaymentCode::TypedCard);
}

// The sale's card part (cfmyy.myylistc), its receipt (myylista) and its statement (myylistb).
ui::ListBox* slipLines(SaleReceiptView* sale) {
    return sale == nullptr ? nullptr : &sale->slipLines();
}
ui::ListBox* receiptLines(SaleReceiptView* sale) {
    return sale == nullptr ? nullptr : &sale->receiptLines();
}
ui::ListBox* statementLines(SaleReceiptView* sale) {
    return sale == nullptr ? nullptr : &sale->statementLines();
}

void printCardPart(core::Till& till, const ui::ListBox* cardPart,
                   const std::function<void()>& spooled = {}) {
    copyListToBuffer(till, cardPart, true);
    printReceiptBuffer(till, "", spooled);
}

// A document of a sale paid at the till: as its voucher's commit composed and marked it; built
// from the window only where the sale marked none (a print outside the sale's store).
void printPaidDocument(core::Till& till, invoicing::InvoiceDocumentKind kind) {
    if (!invoicing::handOverOwedPaidDocument(till, kind))
        invoicing::printInvoiceDocument(till, kind);
}

void printSaleReceipt(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, false);
    const core::PaymentCode code = paymentCode(sale);
    if (code == core::PaymentCode::Invoice) return;
    const bool a4 = receiptPortIsA4(till, "");
    std::string documentCode = document_code::kTillTransactions;
    const ui::ListBox* cardPart = slipLines(sale);
    if (hasLines(cardPart)) {
        // Owed since the voucher's commit beside the receipt: once in the spool, it is not.
        printCardPart(till, cardPart, [&till] { settleSpooledCardPart(till); });
        if (a4) {
            // A voucher paid at the till prints as a cash invoice in A4 mode.
            if (core::isPaidAtTill(code)) {
                printPaidDocument(till, invoicing::InvoiceDocumentKind::CardPaymentDocument);
            } else {
                printBufferOnA4(till);
            }
        }
        documentCode = "";
    }
    copyListToBuffer(till, receiptLines(sale), true);
    // The receipt owed since the voucher's commit is in the spool: its mark goes before the spool
    // is handed on.
    printReceiptBuffer(till, documentCode, [&till] { settleSpooledReceipt(till); });
    if (!a4) return;
    if (!core::isPaidAtTill(code)) {
        printBufferOnA4(till);
    } else if (documentAllowed(till, documentCode)) {
        printPaidDocument(till, invoicing::InvoiceDocumentKind::CashInvoice);
    }
}

// The A4 document that follows a part of the sale's copy: a copy of the one its commit composed
// for that part. False when it composed none, which the caller tells.
bool printA4DocumentAgain(core::Till& till, invoicing::InvoiceDocumentKind kind) {
    return invoicing::printPaidDocumentCopy(till, till.devices.saleA4Documents, kind);
}

// A copy always prints; on an A4 till the copy with invoice asks an A4 document for each part.
// A copy that neither a receipt printer nor the invoice program takes is kept whole as text.
void printReceiptCopy(core::Till& till, bool withInvoice) {
    const bool invoice = withInvoice && receiptPortIsA4(till, "");
    // Documents the sale still owes print from their mark; building them again from the window
    // would write the sale's mail file once more.
    if (invoice && invoicing::owedPaidDocumentsStand(till)) {
        invoicing::finishOwedPaidDocuments(till, false);
        return;
    }
    SaleReceiptView* sale = saleReceiptView(till, false);
    const ui::ListBox* cardPart = slipLines(sale);
    if (!invoice && !receiptPrinterSet(till)) {
        std::vector<std::string> lines = listLines(cardPart, true);
        for (std::string& line : listLines(receiptLines(sale), true))
            lines.push_back(std::move(line));
        keepUnprintedText(till, lines);
        return;
    }
    // A copy owed since an offer's or order's store settles its mark as the sale's receipt does.
    bool missing = false;
    if (hasLines(cardPart)) {
        printCardPart(till, cardPart, [&till] { settleSpooledCardPart(till); });
        if (invoice)
            missing =
                !printA4DocumentAgain(till, invoicing::InvoiceDocumentKind::CardPaymentDocument);
    }
    copyListToBuffer(till, receiptLines(sale), true);
    printReceiptBuffer(till, "", [&till] { settleSpooledReceipt(till); });
    if (invoice && !printA4DocumentAgain(till, invoicing::InvoiceDocumentKind::CashInvoice))
        missing = true;
    if (missing) tellNoA4DocumentToCopy(till);
}

// Copies a list and empties it: its lines are printed and done with.
void takeList(core::Till& till, ui::ListBox* list, bool cut) {
    copyListToBuffer(till, list, cut);
    if (list != nullptr) list->clear();
}

void printList(core::Till& till, const ui::ListBox* list, bool cut) {
    copyListToBuffer(till, list, cut);
    printReceiptBuffer(till, "");
}

ui::ListBox* campaignLines(const core::Till& till) {
    auto* campaigns = core::existingWindow<customers::BenefitWindow>(till);
    return campaigns == nullptr ? nullptr : &campaigns->aselista;
}

}  // namespace

namespace {

class PrintDispatcher final : public core::PrintService {
  public:
    void dispatchPrintList(core::Till& till, core::DocumentKind kind,
                           ui::ListBox* list) const override {
        devices::dispatchPrintList(till, kind, list);
    }
};

}  // namespace

const core::PrintService& printDispatchService() {
    static const PrintDispatcher dispatcher;
    return dispatcher;
}

void tellNoA4DocumentToCopy(core::Till& till) {
    using platform::literals::operator""_w;
    till.boxes.show(
        "Myynnille ei tehty A4-asiakirjaa sen tallennuksen yhteydessä, joten siitä ei ole "
        "kopiota tulostettavaksi. Asiakirjaa ei tehdä jälkikäteen: se kirjoittaisi myynnin "
        "sähköpostitiedoston ja kirjaukset uudelleen."_w,
        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

bool dispatchPrintList(core::Till& till, core::DocumentKind kind, ui::ListBox* list) {
    using enum core::DocumentKind;
    core::refreshSystemRecords(till);
    runDayChange(till, kind);
    switch (kind) {
        case saleReceipt:
            printSaleReceipt(till);
            break;
        case productHistory:
            till.devices.inventoryVoucherTotal = platform::Currency();
            takeList(till, list, false);
            return printReceiptBuffer(till, document_code::kInventoryTransactions);
        case goodsReceipt:
            printGoodsReceiptVoucher(till);
            break;
        case saleClosed:
            if (SaleReceiptView* sale = saleReceiptView(till, false)) sale->closeSale(till);
            break;
        case userLog:
            takeList(till, list, false);
            printReceiptBuffer(till, document_code::kUserLogSlips);
            break;
        case campaign:
            numberNewCampaign(till);
            printList(till, campaignLines(till), false);
            break;
        case settings:
            takeList(till, list, false);
            printOnSheetOrReceipt(till);
            stampSettingsChange(till);
            break;
        case feedbackList:
        case feedbackFile:
        case preparedBuffer:
            printOnSheetOrReceipt(till);
            break;
        case receiptCopyWithInvoice:
            printReceiptCopy(till, true);
            break;
        case receiptCopy:
            printReceiptCopy(till, false);
            break;
        case accountStatement:
            copyListToBuffer(till, statementLines(saleReceiptView(till, false)), true);
            printOnSheetOrReceipt(till);
            break;
        case cardRanges:
            printList(till, list, true);
            stampSettingsChange(till);
            break;
        case cardTerms:
            printList(till, list, true);
            stampSettingsChange(till);
            break;
        case rightsSlip:
            printList(till, list, true);
            break;
        case cashSettlement:
            takeList(till, list, false);
            printOnSheetOrReceipt(till);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace devices
