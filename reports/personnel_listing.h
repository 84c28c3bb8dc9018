#pragma once
// The personnel listing (16): every person of the item index in code order, with the eight
// rights in the order of AccessRight, "ON" or "EI"; with the sellers box ticked only the sellers
// chosen in it.

namespace core {
struct Till;
}

namespace reports {

// Appends the persons and the closing lines to the open report text; nothing more when the user
// cancelled on the way.
void runPersonnelListing(core::Till& till);

}  // namespace reports
