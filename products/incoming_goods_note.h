#pragma once
// The note of goods on their way to the shop: when a delivery is expected and how much comes, or,
// in installations that keep purchase values ("Erittely" of section "Tilit" is "1"), the
// purchase value. The sale, product and goods receipt windows show it on their note line mes
// under the notes box; the dialog cdmem edits it.

#include <string>

#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

// Writes the note of the product buffer on the note line of the module window in front ("0",
// "1" or "2"; any other module is left alone) and preloads the dialog cdmem with it.
void showIncomingGoodsNote(core::Till& till);

// The incoming quantity of a product as the note shows it: the shortest form, or in purchase-value
// installations the stored cents as euros with two decimals.
std::string incomingQuantityText(const core::Till& till, const ProductRecord& product);

// Stores what cdmem holds after a change (its noteChanged) and a changed notes text of the module
// window in front straight into the product of the window's code field: no version, no journal
// record. A code the register does not hold, or nothing changed, stores nothing.
void saveProductMemo(core::Till& till);

}  // namespace products
