#pragma once
// The A4 documents owed by a voucher paid at the till (cash or card) on a till whose receipts go
// to the page printer: the card payment document of a sale with a card part, then the cash
// invoice. They print after the voucher's commit, so a till that dies, or a disk that fails,
// between the two would lose them, or print them twice when the cashier repeats. So the bracket
// that stores the voucher composes them whole (their text, the mail file and the account lines
// they print are decided by that commit, once) and writes them into the mark DALMO.<till>J of
// invoicing/owed_invoice.h, under a heading of their own: an invoice's mark reads as it always
// has. Each document's store changes its entry to stored, and its hand-over takes it from the
// mark; the mark goes with the last. A mark found at the start, or at the next sale that writes a
// mark, names the voucher and offers the documents still owed, once.
//
// The mark lies where other tills and people may write: it is read only in its exact layout,
// every value checked against its domain and against the others (the voucher and the till in the
// document's number, the total in its header, the title of its kind), and anything else is set
// aside and named; nothing is printed from it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/invoice_document_kinds.h"
#include "invoicing/owed_invoice_mark.h"
#include "platform/currency.h"

namespace invoicing {

struct OwedPaidDocument {
    // CashInvoice or CardPaymentDocument.
    InvoiceDocumentKind kind = InvoiceDocumentKind::CashInvoice;
    // Stored by its hand-over's bracket, the hand-over itself not known to be done.
    bool stored = false;
    // Header record 10's total.
    platform::Currency total;
    // The document's records as the print program takes them.
    std::string job;

    bool operator==(const OwedPaidDocument&) const = default;
};

struct OwedPaidDocuments {
    std::string voucher;  // six digits
    std::string printMode;
    // In printing order: the card payment document first.
    std::vector<OwedPaidDocument> documents;
    // Why the first document, stored, is still owed, where the till knew it as it left the mark
    // (as an invoice's mark says it); a mark left by a till that stopped has none.
    OwedCause cause = OwedCause::Stopped;

    bool operator==(const OwedPaidDocuments&) const = default;
};

// Whether the mark's bytes are of this part's heading (else they are an invoice's, or no mark).
bool isPaidDocumentsMark(std::string_view bytes);

// The mark's bytes, and the mark read back for till `tillId`; nullopt for bytes not of its
// layout, a value out of its domain or values that disagree.
std::string encodeOwedPaidDocuments(const OwedPaidDocuments& owed);
std::optional<OwedPaidDocuments> decodeOwedPaidDocuments(std::string_view bytes,
                                                         const std::string& tillId);

}  // namespace invoicing
