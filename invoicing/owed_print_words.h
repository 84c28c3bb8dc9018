#pragma once
// The words the boxes of an owed offer or order confirmation name it by, at the sale that stored
// it and at the start that finds its print owed.

#include <cstdint>
#include <string>

#include "invoicing/invoice_document_kinds.h"

namespace invoicing {

struct OwedInvoice;
enum class OwedCause;

// "Tarjous 00012 on tallennettu" of an offer (`kind` Offer) or order (OrderConfirmation), and
// what the cashier must not do again ("Älä tee tarjousta uudelleen.").
std::string storedDocumentLine(InvoiceDocumentKind kind, int32_t number);
std::string notAgainLine(InvoiceDocumentKind kind);

struct PrintWords {
    std::string stored;     // "Tarjous 00012 on tallennettu"
    std::string markOf;     // "Tarjouksen 00012"
    std::string unprinted;  // ", mutta sitä ei tulostettu"
    std::string stopped;    // why its print is owed: leftUnprintedWords
    std::string again;      // "Älä tee tarjousta uudelleen."
    std::string question;   // "Tulostetaanko tarjous?"
    std::string document;   // "tarjous"
};

// Why the stored document of `owed` (an invoice, offer or order confirmation) still waits for its
// print, following "... on tallennettu", in the words of the mark's cause: without one, that the
// till stopped before the print (", mutta kassa pysähtyi ennen kuin lasku ehti tulostukseen").
std::string leftUnprintedWords(const OwedInvoice& owed);

// The same words for any stored document the till kept owed for `cause`, named as `document`
// ("lasku", "sen käteislasku").
std::string leftUnprintedWords(OwedCause cause, const std::string& document);

// The words of the offer or order confirmation of `owed`.
PrintWords printWordsOf(const OwedInvoice& owed);

}  // namespace invoicing
