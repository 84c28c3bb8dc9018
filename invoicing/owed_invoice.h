#pragma once
// The invoice owed by a voucher stored on invoice. The voucher's bracket steps the invoice number
// and writes lasku.tmp; the invoice itself (the stored document, its pair for the sales ledger and
// the job for the print companion) is stored in a bracket of its own after that commit, since its
// hand-over must start a program outside any bracket. A till that dies, or a disk that fails,
// between the two would leave a sale on invoice whose invoice was never made. So the voucher's
// bracket also writes the mark DALMO.<till>J in the till's work folder, holding everything the
// invoice is made of: the invoice's number and date, the seller, the payment term, the answers of
// the invoice questions, the sale's facts the document reads, and lasku.tmp as the voucher wrote
// it (the next sale writes that file anew). The invoice is made from the mark alone, and the
// bracket that stores the invoice changes the mark to say so: that commit decides whether the
// invoice is made, once. The changed mark goes once the invoice is handed to the print program
// or the cashier has been told why it is not. A mark found at the start, or when the next sale
// on invoice is paid, makes its invoice first and tells which voucher and invoice it finished;
// one of an invoice stored and never handed over names it and offers a copy, once.
//
// An offer or order confirmation printed on paper is owed the same way: the bracket that stores
// the document writes the mark, of kind Offer or OrderConfirmation, and the document printed is
// built from it alone. Its document is stored already, so only the print is owed: a mark found at
// the start or at the next sale that writes a mark names the document and offers its print, once.
//
// The mark lies where other tills and people may write (till 01 works in the shared data folder):
// it is read only as a plain file of its exact layout, every value checked against its domain,
// and anything else is set aside and named; nothing is stored or printed from it.
//
// Here: the owed document made or printed. The mark itself is invoicing/owed_invoice_mark.h, its
// writing in the storing bracket invoicing/owed_invoice_recording.h, its reading from the disk
// invoicing/owed_mark_file.h, the hand-over's part of it invoicing/owed_document.h and an owed
// offer's or order's print invoicing/owed_document_print.h.

#include "invoicing/owed_invoice_mark.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// Outside any bracket: the invoice of the mark made, stored and handed over (a mark of the
// documents of a sale paid at the till: finishOwedPaidDocuments of invoicing/owed_paid_printing.h).
// Nothing without a mark; a damaged one is set aside and named. With `told` (the start, the next
// sale on invoice) the cashier hears which voucher and invoice were finished. An invoice that could
// not be stored is told with a Retry; given up, the mark stays for the next start or sale on
// invoice. Returns true when no mark is left.
bool makeOwedInvoice(core::Till& till, bool told);

// After the voucher's commit: the invoice of its mark, told with a Retry as makeOwedInvoice does;
// without a mark (no sale window) as printInvoiceDocument tells. With `kind` Offer or
// OrderConfirmation, after the document's store: the document of its mark printed, and the mark
// gone; a print that did not reach the print program is told, naming the document and the
// after-sale option that prints it again. Returns the path the invoice of the sale's mark is
// stored at, made or not (printSaleInvoiceAgain prints it); empty for an offer, an order or a
// sale without a mark.
std::string makeSaleInvoice(core::Till& till,
                            InvoiceDocumentKind kind = InvoiceDocumentKind::Invoice);

// The after-sale option that prints the sale's invoice again, named in every box of an invoice
// made after its voucher's commit that did not print ("Kun kirjoitin ja levy toimivat, tulosta
// lasku myynnin jatkovalinnalla 3 ...").
std::string saleInvoiceOptionAdvice();

// After-sale option 3 of a sale on invoice: exactly the invoice stored at `documentPath` (as
// makeSaleInvoice answered) printed once more. An invoice the sale's mark still owes is made and
// handed over as the sale would have made it; one stored whose mark still waits is printed as a
// copy and the mark goes once the copy prints. Without a document the last job handed over
// prints again, as before.
void printSaleInvoiceAgain(core::Till& till, const std::string& documentPath);

// Whether a mark stands (the invoice of a stored voucher is still to be made, or a stored
// document's print is owed).
bool owedInvoiceStands(const core::Till& till);

}  // namespace invoicing
