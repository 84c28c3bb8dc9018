#pragma once
// The run-wide values of the till sale.
//
// So far only the line count of the current sale, which the print dispatcher resets when a sale
// is closed without a commit; the sale lines themselves come with the till sale.

#include <cstdint>

namespace sale {

struct SaleState {
    // Lines of the current sale; below 1 no sale is open.
    int32_t saleLineCount = 0;
};

}  // namespace sale
