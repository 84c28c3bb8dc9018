#pragma once
// The spare-part price list at the till: a product code "§" followed by a part number sells the
// part from the supplier's price list (products/price_list_record.h) in the folder "Data" of
// section "Zovi". The part number is looked up in "pricelst.idx" by bisection, reading one index
// record per step and "pricelst.dat" only for the part found, so that a list of any size is
// searched at once; the part then becomes the product "O-" and the number
// (importSparePartFromPriceList), whose code the sale goes on with.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

// `code` is the text of the sale window's code field cfmyy.Tkoodi0, "§" and more; returns what
// the field holds afterwards:
//   - without a price-list folder, the code as it was (nothing shown);
//   - a part found in the index and read from the list, the product code "O-<part>";
//   - no index in the folder, a part number below 1 or beyond 32 bits, a part not in the index,
//     or an entry naming no record of the list: message 138 and the empty text, nothing written.
// The index is opened for shared reading and closed again before the product is made. Only its
// whole 8-byte records are searched: a torn last record is never read as a part.
std::string lookUpSparePartCode(core::Till& till, const std::string& code);

}  // namespace products
