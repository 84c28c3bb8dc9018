#pragma once
// The run-wide values of the till sale.

#include <cstdint>
#include <string>
#include <vector>

#include "sale/sale_line_record.h"

namespace sale {

struct SaleState {
    // The sale being rung up: lines 1 to saleLineCount; element 0 carries the running total in its
    // lineTotal. A count below 1 means that no sale is open.
    std::vector<SaleLineRecord> saleLines = std::vector<SaleLineRecord>(1);
    int16_t saleLineCount = 0;
    // The price text the product lookup put into the price field: a price field that differs from
    // it was typed by hand.
    std::string lastPriceText;

    // Line n of the current sale (1 .. saleLineCount), the vector grown as needed.
    SaleLineRecord& line(int16_t n) {
        if (saleLines.size() <= static_cast<std::size_t>(n)) saleLines.resize(n + 1);
        return saleLines[static_cast<std::size_t>(n)];
    }
};

}  // namespace sale
