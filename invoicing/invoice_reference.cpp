#include "invoicing/invoice_reference.h"

#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace invoicing {

std::string invoiceReferenceBase(const InvoiceReferenceSource& source) {
    if (source.receivablesMode != "On") return source.shopId + source.documentNumber;
    char invoice[16];
    std::snprintf(invoice, sizeof invoice, "%05d", static_cast<int>(source.invoiceNumber));
    return std::to_string(source.customerRecord) + invoice;
}

char invoiceReferenceCheckDigit(std::string_view base) {
    static constexpr int kWeights[] = {7, 3, 1};
    long sum = 0;
    std::size_t weight = 0;
    for (auto at = base.rbegin(); at != base.rend(); ++at, weight = (weight + 1) % 3)
        if (platform::isDigit(*at)) sum += (*at - '0') * kWeights[weight];
    // The last digit of 1000 - sum as written, so that a sum past 1000 still gives a digit.
    return static_cast<char>('0' + std::labs(1000 - sum) % 10);
}

std::string invoiceReferenceNumber(std::string_view base) {
    std::string reference(base);
    reference += invoiceReferenceCheckDigit(base);
    if (reference.size() > 10) reference.insert(reference.size() - 10, 1, ' ');
    if (reference.size() > 5) reference.insert(reference.size() - 5, 1, ' ');
    return reference;
}

}  // namespace invoicing
