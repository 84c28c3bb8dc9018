#pragma once
// Goods lines of an invoice text or collective file as a sale writes them (98 columns).

#include <string>

#include "tests/support/text_columns.h"

namespace testing_support {

// Text in 1-74, amount 75-84, total 85-95, VAT 97-98.
inline std::string invoiceGoodsLine(const std::string& text, const char* amount, const char* total,
                                    const char* vat) {
    return padded(text, 74) + rightIn(amount, 10) + rightIn(total, 11) + " " + rightIn(vat, 2);
}

// A wide line: amount 73-84, total 85-96 (its last digit in the wide mark's column 96).
inline std::string invoiceWideGoodsLine(const std::string& text, const char* amount,
                                        const char* total, const char* vat) {
    return padded(text, 72) + rightIn(amount, 12) + rightIn(total, 12) + rightIn(vat, 2);
}

}  // namespace testing_support
