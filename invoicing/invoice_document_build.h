#pragma once
// The build of one invoice document of the sale just committed (not LastJobAgain): the body from
// the invoice text file lasku.tmp, the header from the customer, the settings and the sale, the
// job saved as DAL03.DAX, the ledger pair of an invoice and the hand-over to the print companion.
//
// It runs outside the write-mode bracket (a call inside it is a programming error: it closes
// every file before the companion starts). Whatever stops it before the hand-over (no invoice
// text, a customer the key file does not have, a job that cannot be written, a body line it
// cannot print) is told naming the file; nothing is then stored, handed over or deleted, and the
// read set is open again.

#include <cstdint>
#include <optional>
#include <string>

#include "invoicing/invoice_document_kinds.h"
#include "invoicing/invoice_print_lines.h"
#include "invoicing/invoice_text_file.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

struct OwedInvoice;

// What the build takes of the sale window.
struct InvoiceDocumentSale {
    // The payment code in the tag of Annettu(0): 3 is a collective invoice.
    long paymentCode = 0;
    bool internal = false;  // isInternalSale
    // The sale as CashInvoice, CardPaymentDocument and DeliveryNote write lasku.tmp anew.
    InvoiceTextSale text;
    InvoiceBodySale body;
    std::string customerFrameCaption;  // Asframe: "Merkintä ..." replaces address line 1
    std::string customerGroup;         // aryhma(11)
    std::string detailCaption;         // takaisin: an offer's validity, an order's delivery time
    std::string deliveryDate;          // cdkys.kysytxt(2)
    std::string customerReference;     // cdkys.kysytxt(1)
    // An invoice made from its owed mark (invoicing/owed_invoice.h): the mark's number, date,
    // voucher, seller, payment term and lasku.tmp stand in for the till's of now, the customer's
    // form is left as it is, and the mark goes with the store of the document.
    const OwedInvoice* owed = nullptr;
};

// Builds and hands over the document of `kind`; true when the companion was started.
bool buildInvoiceDocument(core::Till& till, InvoiceDocumentKind kind,
                          const InvoiceDocumentSale& sale);

// A document composed whole, its job's bytes ready for the hand-over.
struct ComposedDocument {
    std::string job;
    std::string title;
    InvoiceDocumentNaming naming;
    std::string printMode;
    platform::Currency total;  // header record 10
};

// The cash invoice or card payment document of the sale just written (`kind` CashInvoice or
// CardPaymentDocument), composed inside the bracket that stores the voucher, so that its text,
// its mail file and the account lines it prints are decided by the voucher's commit, once:
// lasku.tmp and the mail file are written with the bracket, and a disk failure throws
// platform::FileError to it. A document its data stops (a customer the key file lacks, a line's
// VAT out of range) is told and none is answered.
std::optional<ComposedDocument> composePaidDocument(core::Till& till, InvoiceDocumentKind kind,
                                                    const InvoiceDocumentSale& sale);

}  // namespace invoicing
