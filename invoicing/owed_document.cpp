#include "invoicing/owed_document.h"

#include "core/print_after_commit.h"
#include "core/till.h"
#include "invoicing/owed_invoice_mark.h"
#include "invoicing/owed_print_words.h"
#include "platform/text.h"

namespace invoicing {

using namespace platform::literals;

InvoiceDocumentNaming namingOf(const core::Till& till, const OwedInvoice& owed) {
    const bool internal = owed.kind == InvoiceDocumentKind::InternalInvoice;
    return invoiceDocumentNaming(
        owed.kind, owed.invoiceNumber,
        till.registry.get("Asiakas", internal ? "Laskusarja sis" : "Laskusarja ulk", ""),
        till.storeRecord.tillId.str());
}

namespace {

// The mark as it stands once its document is stored, saying why it was left.
std::string markLeftFor(OwedInvoice mark, OwedCause cause) {
    mark.cause = cause;
    return encodeOwedInvoice(mark);
}

}  // namespace

OwedDocument owedDocumentOf(const core::Till& till, const OwedInvoice& owed,
                            const std::string& documentNumber, const std::string& printMode) {
    OwedDocument document;
    document.markPath = owedInvoicePath(till);
    document.voucher = owed.voucher;
    document.invoiceNumber = documentNumber;
    document.invoiceText = owed.invoiceText;
    if (isOwedPrintKind(owed.kind)) {
        document.markUnprinted = markLeftFor(owed, OwedCause::PrintFailed);
        document.markHandedOver = markLeftFor(owed, OwedCause::HandedOver);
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
    OwedInvoice stored = owed;
    stored.stored = true;
    stored.printMode = printMode;
    stored.cause = OwedCause::Stopped;
    document.storedMark = encodeOwedInvoice(stored);
    document.markUnprinted = markLeftFor(stored, OwedCause::PrintFailed);
    document.markHandedOver = markLeftFor(stored, OwedCause::HandedOver);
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
