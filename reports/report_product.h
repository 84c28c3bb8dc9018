#pragma once
// The product of a journal record, as the selection pass, the order base and the history views
// look it up: by code in the item index, into ReportsState::selectionProduct.

#include <string_view>

namespace core {
struct Till;
}

namespace reports {

// Loads the product of the 13-character code into selectionProduct (the index entry read last
// into selectionIndexEntry). A code the index lacks is searched again after refreshReadSet, so
// that a product another till has just created is found. A code the index does not hold, or one
// whose first character has code 0 or 1 (persons, empty fields), gives a product of zero bytes.
void loadProductForReport(core::Till& till, std::string_view code);

}  // namespace reports
