#pragma once
// The order of DALMO.tmp: the rows sorted by the bytes of the mode's key, by the Shell sort whose
// order (equal keys included) the order base reports have always listed.

#include <cstdint>
#include <string>
#include <vector>

#include "sale/sale_line_record.h"

namespace reports {

// Which files the order base reads and how it sorts them.
enum class OrderBaseMode : int16_t {
    customerOrders = 1,      // "*.0BT", by product and header text
    supplierBySupplier = 2,  // "*.0TT" in the period's weeks, by supplier and product
    supplierByProduct = 3,   // "*.0TT" in the period's weeks, by product
    customerOffers = 4,      // "*.0BX", by product and header text
};

// The sort key of a row: modes 1 and 4 itemCode + lineText, 2 the party as "000000" + itemCode,
// 3 itemCode.
std::string orderBaseSortKey(const sale::SaleLineRecord& row, OrderBaseMode mode);

// Shell sort in memory (gap n \ 2, compare-and-swap back by the gap), the same final order as
// the sort done record by record in the file.
void sortOrderBase(std::vector<sale::SaleLineRecord>& rows, OrderBaseMode mode);

}  // namespace reports
