#pragma once
// Which A4 documents follow the sale in the window when its receipt prints on a till whose
// receipts go to the page printer ("Portti" of section "Kuitit" exactly "A4"): a sale paid at
// the till gets its card payment document when it has a card part, then its cash invoice when
// the till-transactions document is allowed (always after a card part). The voucher's bracket
// marks them owed by this same choice, and the sale's print hands them over by it.

#include <vector>

#include "invoicing/invoice_document_kinds.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// In printing order; none on another till, without the sale window, or for a sale not paid at
// the till.
std::vector<invoicing::InvoiceDocumentKind> a4SaleDocuments(core::Till& till);

}  // namespace devices
