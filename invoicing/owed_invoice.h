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

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "invoicing/invoice_document_build.h"
#include "invoicing/invoice_document_kinds.h"
#include "invoicing/invoice_handover.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

struct OwedInvoice {
    // Six digits: the voucher stored on invoice, or the voucher series an offer's header reads.
    std::string voucher;
    // Invoice or InternalInvoice; Offer or OrderConfirmation for a document whose print is owed.
    InvoiceDocumentKind kind = InvoiceDocumentKind::Invoice;
    // The invoice's number, or the offer's or order's.
    int32_t invoiceNumber = 0;
    // The till's clock at the voucher's commit: the invoice's date.
    double date = 0;
    std::string sellerName;
    std::string paymentTerm;
    std::string customerReference;
    std::string deliveryDate;
    long paymentCode = 0;
    bool hasGoodsLines = false;
    std::string customerFrameCaption;
    std::string customerGroup;
    std::string detailCaption;
    // lasku.tmp as the voucher wrote it.
    std::string invoiceText;
    // Written by the invoice's bracket: the invoice is stored, in this print mode, and not yet
    // handed over.
    bool stored = false;
    std::string printMode;

    bool operator==(const OwedInvoice&) const = default;
};

// The mark's bytes, and the mark read back; nullopt for bytes not of its layout or a value out
// of its domain.
std::string encodeOwedInvoice(const OwedInvoice& owed);
std::optional<OwedInvoice> decodeOwedInvoice(std::string_view bytes);

std::string owedInvoicePath(const core::Till& till);

// Inside the bracket that stores voucher `voucher` on invoice, after the voucher and lasku.tmp
// are written: the mark of the invoice the sale is to print. Nothing without the sale window
// (nothing would be built then either). Throws platform::FileError, and the voucher is then not
// stored.
void recordOwedInvoice(core::Till& till, const std::string& voucher);
// Inside the bracket that stores offer or order `number` (`kind` Offer or OrderConfirmation), after
// lasku.tmp is written: the mark of the document the sale is to print. Nothing without the sale
// window. Throws platform::FileError, and the document is then not stored.
void recordOwedPrint(core::Till& till, InvoiceDocumentKind kind, int32_t number);

// Whether `kind` is one whose print alone a mark owes (an offer or an order confirmation).
bool isOwedPrintKind(InvoiceDocumentKind kind);
// "Tarjous 00012 on tallennettu" of an offer (`kind` Offer) or order (OrderConfirmation), and
// what the cashier must not do again ("Älä tee tarjousta uudelleen.").
std::string storedDocumentLine(InvoiceDocumentKind kind, int32_t number);
std::string notAgainLine(InvoiceDocumentKind kind);

// The hand-over's part of a mark whose document is built now, numbered `documentNumber`, in
// `printMode`.
OwedDocument owedDocumentOf(const core::Till& till, const OwedInvoice& owed,
                            const std::string& documentNumber, const std::string& printMode);

// Outside any bracket: the invoice of the mark made, stored and handed over. Nothing without a
// mark; a damaged one is set aside and named. With `told` (the start, the next sale on invoice)
// the cashier hears which voucher and invoice were finished. An invoice that could not be stored
// is told with a Retry; given up, the mark stays for the next start or sale on invoice. Returns
// true when no mark is left.
bool makeOwedInvoice(core::Till& till, bool told);

// After the voucher's commit: the invoice of its mark, told with a Retry as makeOwedInvoice does;
// without a mark (no sale window) as printInvoiceDocument tells. With `kind` Offer or
// OrderConfirmation, after the document's store: the document of its mark printed, and the mark
// gone; a print that did not reach the print program is told, naming the document and the
// after-sale option that prints it again.
void makeSaleInvoice(core::Till& till, InvoiceDocumentKind kind = InvoiceDocumentKind::Invoice);

// Whether a mark stands (the invoice of a stored voucher is still to be made, or a stored
// document's print is owed).
bool owedInvoiceStands(const core::Till& till);

}  // namespace invoicing
