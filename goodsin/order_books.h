#pragma once
// The suppliers' order books: the open purchase-order rows of a product, offered when the product
// arrives in goods receipt.
//
// STAND-IN until the order books are built: extractOpenOrderRows records its call
// ("extractOpenOrderRows", the code as detail) in Till::standInCalls, copies no row and answers
// false (the supplier has no order book); updateSupplierOrderBook (order_book_update_stand_in.cpp)
// records its call ("updateSupplierOrderBook", detail "<key record> <code> <quantityAndOrder>
// <price with two decimals>") and writes nothing.

#include <cstdint>
#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

// True when the order book of the supplier in cfost.akoodi2 holds rows of the item; those rows
// are then copied to the work file that the order-row dialog cdoti lists.
bool extractOpenOrderRows(core::Till& till, std::string_view itemCode);

// Books quantityAndOrder ("<quantity>/<order id>") of the item at price in the order book of
// the supplier whose key record is supplierKeyRecord. Needs the write-mode bracket.
void updateSupplierOrderBook(core::Till& till, std::int32_t supplierKeyRecord,
                             std::string_view itemCode, std::string_view quantityAndOrder,
                             platform::Currency price);

}  // namespace goodsin
