#pragma once
// The invoice documents of the current sale, built from the invoice text file and handed to the
// companion print program.
//
// LastJobAgain prints the job of the last hand-over once more (invoicing/invoice_handover.h), in
// the print mode of the sale's customer. Every other kind is built from the sale window
// (invoicing/invoice_sale_view.h) by invoicing/invoice_document_build.h; a run without the sale
// window is told so and nothing is built.

#include <optional>
#include <string>

#include "invoicing/invoice_document_build.h"
#include "invoicing/invoice_document_kinds.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

struct CollectiveInvoiceOrder;

void printInvoiceDocument(core::Till& till, InvoiceDocumentKind kind);

// The print mode of the sale window's customer, in which a document is printed again.
std::string saleInvoicePrintMode(core::Till& till);

// The sale in the window, with the invoice questions' answers, as a document of it is built;
// none without the sale window.
std::optional<InvoiceDocumentSale> invoiceDocumentSaleOfWindow(core::Till& till);

// The invoice of a collective invoice just made (lasku.tmp holds its lines): built as a sale paid
// by collective invoice for the customer's group, with the reference "KS. ERITTELY", and the
// payment term, due date and ledger transfer of that customer, whatever customer the sale window
// shows. The sale window is read and left as it was; without it the document is built all the
// same.
void printCollectiveInvoiceDocument(core::Till& till, const CollectiveInvoiceOrder& order);

}  // namespace invoicing
