/*
 * Puts together the Finnish clauses with which the boxes tell that a stored document still waits
 * for its print. printWordsOf fills a whole set for an offer or order confirmation: the stored and
 * "not again" lines come from their own helpers, the reason from leftUnprintedWords. That one
 * chooses the noun for the document and leaves the wording of the cause to its overload. No state
 * is kept between calls.
 */
#include "invoicing/owed_print_words.h"

#include <cstdio>

#include "invoicing/owed_invoice_mark.h"
#include "platform/text.h"

namespace invoicing {

using namespace platform::literals;

std::string storedDocumentLine(InvoiceDocumentKind kind, int32_t number) {
    char digits[16];
    // Number 12 gives "00012"; a number above 99999 is written in full, and 16 characters hold any
    // int32_t.
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(number));
    return (kind == InvoiceDocumentKind::Offer ? "Tarjous "_w : "Tilaus "_w) + digits +
           " on tallennettu"_w;
}

std::string notAgainLine(InvoiceDocumentKind kind) {
    return kind == InvoiceDocumentKind::Offer ? "Älä tee tarjousta uudelleen."_w
                                              : "Älä tee tilausta uudelleen."_w;
}

std::string leftUnprintedWords(const OwedInvoice& owed) {
    // An order's paper is its confirmation, so it needs a noun of its own, while an offer is
    // simply "se".
    const bool order = owed.kind == InvoiceDocumentKind::OrderConfirmation;
    return leftUnprintedWords(owed.cause, isOwedPrintKind(owed.kind)
                                              ? (order ? "sen tilausvahvistus"_w : "se")
                                              : "lasku"_w);
}

std::string leftUnprintedWords(OwedCause cause, const std::string& document) {
    switch (cause) {
        case OwedCause::Stopped:
            break;
        case OwedCause::PrintFailed:
            return ", mutta "_w + document +
                   " ei tulostunut: tulostusohjelma ei ottanut sitä tai levy ei toiminut, kuten "
                   "silloin kerrottiin"_w;
        case OwedCause::HandedOver:
            return ", ja "_w + document +
                   " annettiin tulostukseen, mutta sen tulostusmerkintää ei voitu poistaa, joten "
                   "ei tiedetä, tulostuiko se"_w;
    }
    // Stopped leaves the switch to end here, and so would a cause without a case.
    return ", mutta kassa pysähtyi ennen kuin "_w + document + " ehti tulostukseen"_w;
}

PrintWords printWordsOf(const OwedInvoice& owed) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(owed.invoiceNumber));
    const std::string stored = storedDocumentLine(owed.kind, owed.invoiceNumber);
    const std::string again = notAgainLine(owed.kind);
    // The values fill PrintWords by position and are all strings, so a swapped pair would still
    // compile.
    if (owed.kind == InvoiceDocumentKind::Offer) {
        return {stored,
                "Tarjouksen "_w + digits,
                ", mutta sitä ei tulostettu"_w,
                leftUnprintedWords(owed),
                again,
                "Tulostetaanko tarjous?"_w,
                "tarjous"_w};
    }
    return {stored,
            "Tilauksen "_w + digits,
            ", mutta sen tilausvahvistusta ei tulostettu"_w,
            leftUnprintedWords(owed),
            again,
            "Tulostetaanko tilausvahvistus?"_w,
            "tilausvahvistus"_w};
}

}  // namespace invoicing
