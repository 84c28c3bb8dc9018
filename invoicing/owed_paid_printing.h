#pragma once
// The A4 documents a voucher paid at the till owes (invoicing/owed_paid_documents.h): composed
// and marked in the voucher's bracket, handed to the print program after its commit from the
// mark alone, and finished at the next start or sale when a stop or a failing disk left them.

#include <string>
#include <vector>

#include "invoicing/invoice_document_kinds.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// Inside the bracket that stores voucher `voucher`, after the voucher is written: the documents
// of `kinds` (in printing order) composed from the sale window and their mark written. Nothing
// without kinds or the sale window. Throws platform::FileError, and the voucher is then not
// stored. Returns the mark's bytes as written (empty when it wrote none): the sale keeps them to
// print copies of exactly these documents.
std::string recordOwedPaidDocuments(core::Till& till, const std::string& voucher,
                                    const std::vector<InvoiceDocumentKind>& kinds);

// Whether the mark at its name is one of documents paid at the till.
bool owedPaidDocumentsStand(const core::Till& till);

// On the sale's print road after the commit: the document of `kind` its mark owes handed over,
// stored as the build stores it. False when no mark of paid documents stands (the sale wrote
// none: the caller builds the document as before); true when the mark was read, whatever it
// held (a damaged one is set aside and named).
bool handOverOwedPaidDocument(core::Till& till, InvoiceDocumentKind kind);

// The documents the mark still owes. With `told` (the start, the next sale that writes a mark)
// each is named with its voucher and its print offered once: declined, it leaves the mark.
// Without (the sale's own after-sale option) they are handed over at once. A document stored and
// never handed over prints as a copy from the mark. Returns true when no mark is left.
bool finishOwedPaidDocuments(core::Till& till, bool told);

// An after-sale copy of the sale's document of `kind` once nothing is owed: one copy of the job
// its voucher's commit composed (`composed`, as recordOwedPaidDocuments answered), so that the
// copy neither writes the invoice text, the mail file or the account lines again nor prints
// another document than the sale's. False when `composed` holds no document of `kind` (the sale
// composed none: the caller builds it as before).
bool printPaidDocumentCopy(core::Till& till, const std::string& composed, InvoiceDocumentKind kind);

}  // namespace invoicing
