#pragma once
// The hand-over of a built invoice document to the print companion, and the reprint of the last
// one. The build leaves the job as DAL03.DAX in the work folder; the hand-over stores it in the
// data folder (an invoice there is the open receivable), puts it as DAL03.DAT where the companion
// prints it from, and starts the companion: DAL03.EXE for a one-letter print mode, DAL13.EXE for
// a customer's "VAT=" text. The companion holds DAL03.TEE locked while it works on DAL03.DAT; that
// lock is the till's only signal from it.

#include <optional>
#include <string>

#include "invoicing/invoice_ledger_lines.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// An invoice owed by a stored voucher (invoicing/owed_invoice.h): its mark is changed inside the
// bracket that stores the document and goes once the hand-over has started the print program or
// told why not; a document not stored is not printed either, since the mark makes it again.
struct OwedDocument {
    std::string markPath;
    std::string voucher;
    std::string invoiceNumber;
    // lasku.tmp as the voucher wrote it, for an e-invoice's text.
    std::string invoiceText;
    // The mark as the store's bracket leaves it: the invoice stored, its hand-over owed.
    std::string storedMark;
    // The mark saying why it is left: the document did not print, or it was handed over and only
    // the mark could not go. Empty where the mark has no such form.
    std::string markUnprinted;
    std::string markHandedOver;
    // A mark that cannot go is told in these words: whose mark it is ("Laskun 00001"), and what
    // stands and what the next start asks when the cashier gives up.
    std::string markOf;
    std::string whenGivenUp;
    // Ends the box of a print that did not reach the print program: what is stored and what
    // prints it again. Empty where the hand-over's own words say it.
    std::string whenUnprinted;
    // The mark once this document is handed over: empty, it goes; else it is written so (a mark
    // that owes more than one document keeps the others).
    std::string settledMark;
    // A document not stored is told as "<notStoredWhat> ei voitu tallentaa ...", ending with
    // `whenNotStored`; empty, in an invoice's words.
    std::string notStoredWhat;
    std::string whenNotStored;
};

struct InvoiceHandOver {
    // Record 1 of the document: it decides the copies.
    std::string title;
    // The stored document's name in the data folder ("A00012.lku", "K01-000123.lku"); empty for
    // a document that is not stored (an offer, an order confirmation).
    std::string documentName;
    // An e-invoice is also stored as .lkx, with its invoice text as .lky.
    bool eInvoice = false;
    // An invoice (or internal invoice) whose name is in use already is told of: its number came
    // round again. Receipts and delivery notes share one name per voucher and are kept once.
    bool tellNameInUse = false;
    // From getInvoicePrintMode.
    std::string printMode;
    // An invoice's pair for the sales ledger: written with the stored document, as one change,
    // so that the ledger never holds a pair of an invoice not stored, nor one twice.
    std::optional<InvoiceLedgerEntry> ledger;
    std::optional<OwedDocument> owed;
    // The job's bytes as an owed mark holds them; without them the job is DAL03.DAX of the work
    // folder, as the build left it.
    std::optional<std::string> job;
};

// The copies the companion prints: "Laskuja kpl" of section "Asiakas" (2 when unset), one less
// for an e-invoice, one for a cash receipt, delivery note or card payment document.
int invoiceCopies(const core::Till& till, const std::string& title, bool eInvoice);

// The companion and its one argument: copies in three digits, the work folder, character 255,
// the data folder and, for DAL03.EXE, character 255, the bank transfer flag ("X" or a blank),
// then the print mode.
struct InvoiceCompanionCommand {
    std::string program;
    std::string argument;
};
InvoiceCompanionCommand invoiceCompanionCommand(const core::Till& till, int copies,
                                                const std::string& printMode);

// Hands the job over, outside any write bracket (it closes every file before the start); true
// when the companion was started. A stored copy that cannot be made is
// told and the print goes on; a job that cannot be put as DAL03.DAT, or a companion that the user
// stops waiting for, is told and nothing is started (the job is kept and named then).
bool handOverInvoiceJob(core::Till& till, const InvoiceHandOver& handOver);

// What became of the mark's document when its mark is settled: it stands as the mark says (a
// copy declined), it did not print, or it was handed to the print program.
enum class OwedLeft { AsItStands, Unprinted, HandedOver };

// The mark of an owed invoice that is stored and handed over (or told why not) deleted. One that
// cannot go is told with Retry; given up, the next start offers a copy of the invoice, the mark
// first rewritten to say why as `left` tells.
void settleOwedHandOver(core::Till& till, const OwedDocument& owed,
                        OwedLeft left = OwedLeft::AsItStands);

// The mark kept for the next start rewritten to say that its document did not print, so that the
// start's question gives that cause; a rewrite that fails is told, the mark as it was.
void markOwedUnprinted(core::Till& till, const OwedDocument& owed);

// Prints the job of the last hand-over (DAL03.DAT) once more; true when the companion was
// started. Without one the user is told that there is nothing to print again.
bool printLastInvoiceJobAgain(core::Till& till, const std::string& printMode);

// Prints one copy of a stored document (an open invoice's .lku) through the same wait for the
// companion's release, DAL03.DAT and start as a new one. The stored document stays as it is. A
// copy that did not print is told, the box ending with `whenUnprinted` (the road that prints it
// again, where there is one).
enum class InvoiceCopyPrint { started, missing, notPrinted };
InvoiceCopyPrint printStoredInvoiceCopy(core::Till& till, const std::string& documentPath,
                                        const std::string& printMode,
                                        const std::string& whenUnprinted = {});
// One copy of a job held in memory, as a stored document's copy prints: never `missing`. The
// boxes name the document as `named` says: "laskun 00012" and "Laskua 00012".
struct CopyNames {
    std::string of;
    std::string what;
};
InvoiceCopyPrint printInvoiceJobCopy(core::Till& till, const std::string& job,
                                     const CopyNames& named, const std::string& printMode,
                                     const std::string& whenUnprinted = {});

}  // namespace invoicing
