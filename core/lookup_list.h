#pragma once
// Lookups in the sorted hidden lists of the menu window (vbmenu.L(1) to L(4): card ranges, card
// terms, bank codes, connection terms), whose rows begin with their key.

#include <cstdint>
#include <string_view>

namespace core {

struct Till;

// Bisects list L(listNumber) for the row whose first `length` characters equal the text padded
// or cut to `length`, comparing bytes. Found: that row becomes the list's selected row and the
// result is true. Not found (or no such list): false, and no row is selected.
bool findInLookupList(Till& till, std::string_view text, int16_t length, int16_t listNumber);

}  // namespace core
