#pragma once
// The rows of a stored offer, order or recipe, laid out as the invoice text writes them: code in
// columns 1-13, text 15-50, quantity 51-58, unit price 59-68, discount 69-74, line total 85-95
// and VAT 97-98; and the lines of a customer's automatic rows file.

#include <string>

#include "tests/support/text_columns.h"

namespace testing_support {

struct StoredRow {
    std::string code;
    std::string text;
    std::string quantity;
    std::string unitPrice;
    std::string discount;
    std::string lineTotal;
    std::string vat = "24";
};

inline std::string storedRowLine(const StoredRow& row) {
    return padded(row.code, 13) + " " + padded(row.text, 36) + rightIn(row.quantity, 8) +
           rightIn(row.unitPrice, 10) + rightIn(row.discount, 6) + rightIn(row.lineTotal, 21) +
           " " + rightIn(row.vat, 2);
}

// A text row of a stored document: 14 blanks and the text.
inline std::string storedTextLine(const std::string& text) {
    return std::string(14, ' ') + text;
}

// A product row of automatic rows: the code in 13 columns, the name, a TAB and the quantity.
inline std::string automaticRowLine(const std::string& code, const std::string& name,
                                    const std::string& quantity) {
    return padded(code, 13) + name + "\t" + quantity;
}

}  // namespace testing_support
