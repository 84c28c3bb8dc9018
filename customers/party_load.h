#pragma once
// Showing a party in the party fields of the window in front (operation 1 of
// maintainKeyInfoRecord): its passive flag, texts, discount and group, the customer group lock,
// and a supplier's memo and state marks.

#include <string>

namespace core {
struct Till;
}

namespace customers {

// A supplier's discount as the goods receipt shows it: the Single in the general number format,
// "." as the decimal point ("12.5", "-3", "0.25").
std::string supplierDiscountText(float discount);

// Operation 1; a code that is no key yet becomes one.
void loadParty(core::Till& till);

}  // namespace customers
