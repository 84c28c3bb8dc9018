#pragma once
// The second pass of the journal selection: the stock value of every product at the end of the
// period into row 11 of the day totals, the records of DALMO.002 that are no products into row
// 14. An end day before today rolls each product back along its journal chain.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// Over records 1 to productCount of DALMO.002; endDay the whole day number of the period's last
// day. `withProgress` in the report setting; false when the user cancelled (the caller leaves).
bool addStockValues(core::Till& till, int32_t productCount, double endDay, bool withProgress);

}  // namespace reports
