#pragma once
// The spare-part price list of the supplier's parts catalogue: a product code "§" followed by a
// part number is looked up in the price list (folder "Data" of section "Zovi"), and the part is
// created or updated as the product "O-" and the number, whose code then replaces the one in the
// sale window's code field. Without a configured price list the code stays as it is; a number the
// list does not hold shows message 138 and empties the field.
//
// STAND-IN until the spare-part price list is built: records its call ("lookUpSparePartCode", the
// code of cfmyy.Tkoodi0 without trailing blanks as detail) in Till::standInCalls and leaves the
// code as it is, as without a price list.

namespace core {
struct Till;
}  // namespace core

namespace products {

void lookUpSparePartCode(core::Till& till);

}  // namespace products
