/*
 * Turns an owed mark into what the hand-over needs: the document's naming, the mark as it will
 * read once stored, and the words for its boxes. Both functions only read the till and the mark
 * and write nothing to disk. Offers and orders take one branch, invoices the other.
 */
#include "invoicing/owed_document.h"

#include "core/print_after_commit.h"
#include "core/till.h"
#include "invoicing/owed_invoice_mark.h"
#include "invoicing/owed_print_words.h"
#include "platform/text.h"

namespace invoicing {

using namespace platform::literals;

// The series is read from the registry at each call, not from the mark, so number and stored name
// follow the current setting. Every kind but InternalInvoice uses the external series, and an
// unset one counts as empty text.
InvoiceDocumentNaming namingOf(const core::Till& till, const OwedInvoice& owed) {
    const bool internal = owed.kind == InvoiceDocumentKind::InternalInvoice;
    return invoiceDocumentNaming(
        owed.kind, owed.invoiceNumber,
        till.registry.get("Asiakas", internal ? "Laskusarja sis" : "Laskusarja ulk", ""),
        till.storeRecord.tillId.str());
}

OwedDocument owedDocumentOf(const core::Till& till, const OwedInvoice& owed,
                            const std::string& documentNumber, const std::string& printMode) {
    // Filled by position, so the order must match the fields of OwedDocument.
    OwedDocument document{owedInvoicePath(till),
                          owed.voucher,
                          documentNumber,
                          owed.invoiceText,
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {}};
    // This branch leaves storedMark empty and ignores printMode, which is why printOwedDocument
    // can pass an empty mode.
    if (isOwedPrintKind(owed.kind)) {
        const PrintWords words = printWordsOf(owed);
        document.markOf = words.markOf;
        document.whenUnprinted = core::afterPrintFailure(till);
        document.whenGivenUp = words.stored +
                               ". Valitse Uudelleen, kun levy toimii. Jos "
                               "valitset Peruuta, kassa kysyy seuraavalla "
                               "käynnistyksellä, tulostetaanko "_w +
                               words.document + ": tulosta se vain, jos "_w + words.document +
                               " puuttuu."_w;
        return document;
    }
    // The change is made on a copy: the caller's mark keeps its old stored flag, and the encoding
    // must come after both fields are set.
    OwedInvoice stored = owed;
    stored.stored = true;
    stored.printMode = printMode;
    document.storedMark = encodeOwedInvoice(stored);
    document.markOf = "Laskun "_w + documentNumber;
    // The sale's own invoice is made while the sale's print names its stored voucher and the
    // option that prints the invoice again; the start's has no option to name.
    if (!till.storedBehindPrint.stored.empty())
        document.whenUnprinted = core::afterPrintFailure(till);
    document.whenGivenUp =
        "Lasku on tallennettu. Valitse Uudelleen, kun levy toimii. Jos valitset Peruuta, kassa "
        "kysyy seuraavalla käynnistyksellä, tulostetaanko laskusta kopio: tulosta se vain, jos "
        "lasku puuttuu."_w;
    return document;
}

}  // namespace invoicing
