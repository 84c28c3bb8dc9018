/*
 * Builds the base of an invoice's reference number and turns it into the printed form.
 */
#include "invoicing/invoice_reference.h"

#include <cstdio>

#include "core/reference_number.h"

namespace invoicing {

std::string invoiceReferenceBase(const InvoiceReferenceSource& source) {
    if (source.receivablesMode != "On") return source.shopId + source.documentNumber;
    char invoice[16];
    // Pads to five digits but does not cut a longer number.
    std::snprintf(invoice, sizeof invoice, "%05d", static_cast<int>(source.invoiceNumber));
    return std::to_string(source.customerRecord) + invoice;
}

std::string invoiceReferenceNumber(std::string_view base) {
    std::string reference(base);
    reference += core::referenceCheckDigit(base);
    // The farther blank goes in first; the nearer one would shift its count from the end.
    if (reference.size() > 10) reference.insert(reference.size() - 10, 1, ' ');
    if (reference.size() > 5) reference.insert(reference.size() - 5, 1, ' ');
    return reference;
}

}  // namespace invoicing
