#pragma once
// The spare-part price list of the supplier's parts catalogue: a product code "§" followed by a
// part number is looked up in the price list (folder "Data" of section "Zovi"), and the part is
// created or updated as the product "O-" and the number, whose code then replaces the one in the
// sale window's code field. Without a configured price list the code stays as it is; a number the
// list does not hold shows message 138 and empties the field.
//
// STAND-IN until the spare-part price list is built: records its call ("lookUpSparePartCode", the
// code without trailing blanks as detail) in Till::standInCalls and leaves the code as it is, as
// without a price list.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

// `code` is the text of the sale window's code field cfmyy.Tkoodi0.
void lookUpSparePartCode(core::Till& till, const std::string& code);

}  // namespace products
