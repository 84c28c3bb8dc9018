#pragma once
// The print owed by a stored offer or order confirmation (a mark of kind Offer or
// OrderConfirmation): printed from the mark alone, then the mark goes.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

struct OwedInvoice;

// Found at the start or the next sale (`told`), the document is named and its print offered
// once; the sale's own is printed without a question, and a print that did not reach the print
// program is told with what is stored and the option that prints it again. True when no mark is
// left at `path`.
bool printOwedDocument(core::Till& till, const std::string& path, const OwedInvoice& owed,
                       bool told);

}  // namespace invoicing
