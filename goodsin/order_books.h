#pragma once
// The suppliers' order books: the open purchase-order rows of a product, offered when the product
// arrives in goods receipt.
//
// STAND-IN until the order books are built: records its call ("extractOpenOrderRows", the code as
// detail) in Till::standInCalls, copies no row and answers false (the supplier has no order book).

#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

// True when the order book of the supplier in cfost.akoodi2 holds rows of the item; those rows
// are then copied to the work file that the order-row dialog cdoti lists.
bool extractOpenOrderRows(core::Till& till, std::string_view itemCode);

}  // namespace goodsin
