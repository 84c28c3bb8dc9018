#pragma once
// Sale lines as tests put them into a sale: a goods line from its code, text, quantity and price,
// and a line of text only.

#include <cstdint>
#include <string>

#include "sale/sale_line_record.h"
#include "tests/support/money.h"

namespace testing_support {

inline sale::SaleLineRecord goodsLine(const std::string& code, const std::string& text,
                                      const char* quantity, const char* price, int16_t vat = 24) {
    sale::SaleLineRecord line;
    line.itemCode = code;
    line.lineText = text;
    line.quantity = money(quantity);
    line.unitPrice = money(price);
    line.listPrice = money(price);
    line.vatPercent = vat;
    line.unit = "KPL";
    return line;
}

inline sale::SaleLineRecord textLine(const std::string& text) {
    sale::SaleLineRecord line;
    line.lineText = text;
    return line;
}

}  // namespace testing_support
