#pragma once
// Enter (or Down) on a code in the product code field Tkoodi0: the product is found and handed to
// the line fields (showFoundItem), which move the focus on or enter the line at once.
//
// In line entry the code is first read for what it may stand for: an in-store price or weight code
// (products/in_store_code.h) leaves its value with the window (inStoreValue) and its product code
// in the field; a 13-character code beginning ";" is a card track read into the wrong field
// (message 135, the field emptied); "§" and a number is a spare part of the supplier's price list.
// While a line of the voucher is selected, the code of the recalled line only moves on to the
// quantity, and another code is looked up as it stands.
//
// A code the register lacks may still be the quick code of a stored product recipe
// (<code>.0IX or .0ID in the data folder, taken into the sale), "§" alone (the item-list
// companion, item_list_companion.h), or a product of the chain's web register, which, once
// delivered, is looked up once more. Otherwise: with "Lentotuote" of section "Asiakas" "Ei" (the
// default) message 138, the code staying for the next key to replace; else the new-product dialog
// cdnew makes the product on the spot.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void lookUpProductCode(core::Till& till);

}  // namespace sale
