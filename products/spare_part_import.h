#pragma once
// A part of the spare-part price list made a product of the register when it is sold: the product
// "O-" and the part number, created or brought up to date from its price-list record.
//
//   name            the list's 10-character name        unit        "KPL"
//   group           "R" "ZOVI VARAOSAT"                 class       "S" "VARAOSALUOKKA " + letter
//   supplier        "H" "ZOVI"                          VAT         22 %
//   sales price     list price x (1 + "Hintalisä" of section "Zovi" / 100), to four decimals,
//                   then x 1.22, to four decimals (a half to the even neighbour each time)
//   stock, average  0, outside stock accounting ("E")   times       the time of the operation
//   store, seller   the till's store and acting seller  the rest    empty or 0
//
// The group, class and supplier keys are found or created. A new part gets a "P" event, the
// longest code length, its record in DALMO.002 and its index entry. A stored part that the list
// now describes otherwise in a field that history shows (isEssentialChange) opens a new version
// of it, replaced whole by the list's values (stock and notes back to the table's), and its old
// group or class is made passive when no other listed product uses it; otherwise nothing is
// written. All of it in one write bracket.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

// Makes the part `partNumber` from record `recordNumber` (from 1) of "pricelst.dat" in `folder`
// (the folder text with the file name appended as it stands). Returns the product code, or
// nothing, having written nothing, when the list has no such record or its price cannot be an
// amount.
std::optional<std::string> importSparePartFromPriceList(core::Till& till, int32_t partNumber,
                                                        int32_t recordNumber,
                                                        const std::string& folder);

}  // namespace products
