#pragma once
// What the hand-over of a document built from an owed mark needs of the mark: the document's
// naming, the mark as its store leaves it, and the words a box about it says.

#include <string>

#include "invoicing/invoice_document_kinds.h"
#include "invoicing/invoice_handover.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

struct OwedInvoice;

// The document number and stored name of the mark's document, in the till's series settings.
InvoiceDocumentNaming namingOf(const core::Till& till, const OwedInvoice& owed);

// The hand-over's part of a mark whose document is built now, numbered `documentNumber`, in
// `printMode`.
OwedDocument owedDocumentOf(const core::Till& till, const OwedInvoice& owed,
                            const std::string& documentNumber, const std::string& printMode);

}  // namespace invoicing
