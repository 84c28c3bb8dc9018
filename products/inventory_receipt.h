#pragma once
// The inventory receipt that the product saves of one session build in the product window's list
// tuolista: the head once, two lines for each product counted (as it was, then as saved) and a
// closing block with the running total, replaced by the next product's.

#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace products {

// Adds the product's lines after the head (which the caller adds to an empty list) and the closing
// block with Till::devices.inventoryVoucherTotal, which the caller has raised by the product's
// value change, the seller and the time of the save.
void addInventoryReceiptLines(core::Till& till, ui::ListBox& list, const ProductRecord& before,
                              const ProductRecord& after);

}  // namespace products
