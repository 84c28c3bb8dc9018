#include "invoicing/owed_print_words.h"

#include <cstdio>

#include "invoicing/owed_invoice_mark.h"
#include "platform/text.h"

namespace invoicing {

using namespace platform::literals;

std::string storedDocumentLine(InvoiceDocumentKind kind, int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(number));
    return (kind == InvoiceDocumentKind::Offer ? "Tarjous "_w : "Tilaus "_w) + digits +
           " on tallennettu"_w;
}

std::string notAgainLine(InvoiceDocumentKind kind) {
    return kind == InvoiceDocumentKind::Offer ? "Älä tee tarjousta uudelleen."_w
                                              : "Älä tee tilausta uudelleen."_w;
}

PrintWords printWordsOf(const OwedInvoice& owed) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(owed.invoiceNumber));
    const std::string stored = storedDocumentLine(owed.kind, owed.invoiceNumber);
    const std::string again = notAgainLine(owed.kind);
    if (owed.kind == InvoiceDocumentKind::Offer) {
        return {stored,
                "Tarjouksen "_w + digits,
                ", mutta sitä ei tulostettu"_w,
                ", mutta kassa pysähtyi ennen kuin se ehti tulostukseen"_w,
                again,
                "Tulostetaanko tarjous?"_w,
                "tarjous"_w};
    }
    return {stored,
            "Tilauksen "_w + digits,
            ", mutta sen tilausvahvistusta ei tulostettu"_w,
            ", mutta kassa pysähtyi ennen kuin sen tilausvahvistus ehti tulostukseen"_w,
            again,
            "Tulostetaanko tilausvahvistus?"_w,
            "tilausvahvistus"_w};
}

}  // namespace invoicing
