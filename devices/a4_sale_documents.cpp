/*
 * Chooses the page documents that follow a sale from its payment code, its card slip and the
 * till's settings, without printing anything.
 */
#include "devices/a4_sale_documents.h"

#include "core/payment_code.h"
#include "devices/print_list_copy.h"
#include "devices/receipt_printing.h"
#include "devices/sale_receipt_view.h"
#include "ui/list_box.h"

namespace devices {

std::vector<invoicing::InvoiceDocumentKind> a4SaleDocuments(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, false);
    if (sale == nullptr || !receiptPortIsA4(till, "")) return {};
    // Without a code the voucher counts as paid by a typed card number, as its print does.
    const core::PaymentCode code =
        core::paymentCodeOfText(sale->paymentCodeText()).value_or(core::PaymentCode::TypedCard);
    if (!core::isPaidAtTill(code)) return {};
    std::vector<invoicing::InvoiceDocumentKind> kinds;
    // Lines on the slip stand for a card part. They bring in the cash invoice without asking
    // `documentAllowed`, which decides only for sales whose slip is empty.
    if (hasLines(&sale->slipLines())) {
        kinds.push_back(invoicing::InvoiceDocumentKind::CardPaymentDocument);
        kinds.push_back(invoicing::InvoiceDocumentKind::CashInvoice);
    } else if (documentAllowed(till, document_code::kTillTransactions)) {
        kinds.push_back(invoicing::InvoiceDocumentKind::CashInvoice);
    }
    return kinds;
}

}  // namespace devices
