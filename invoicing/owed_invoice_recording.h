#pragma once
// The owed document's mark written inside the bracket that stores what it belongs to: a voucher
// on invoice, or an offer or order confirmation printed on paper (invoicing/owed_invoice.h).

#include <cstdint>
#include <string>

#include "invoicing/invoice_document_kinds.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// Inside the bracket that stores voucher `voucher` on invoice, after the voucher and lasku.tmp
// are written: the mark of the invoice the sale is to print. Nothing without the sale window
// (nothing would be built then either). Throws platform::FileError, and the voucher is then not
// stored.
void recordOwedInvoice(core::Till& till, const std::string& voucher);
// Inside the bracket that stores offer or order `number` (`kind` Offer or OrderConfirmation), after
// lasku.tmp is written: the mark of the document the sale is to print. Nothing without the sale
// window. Throws platform::FileError, and the document is then not stored.
void recordOwedPrint(core::Till& till, InvoiceDocumentKind kind, int32_t number);

}  // namespace invoicing
