#pragma once
// The customer's discount aryhma(10) and group aryhma(11), the passive box Chkp(0), and the two
// focus catchers Chkp(1) and Chkp(2) below the frame's visible area, which send a Tab or
// Shift+Tab that strays there back into the frame.
//
// The discount takes digits and one decimal sign ("," typed as "."), at most 5 characters, and
// refuses a value above 100 (message 13) on Enter, Up and leaving; left, it shows two decimals.
// The group takes a name of up to 25 characters; a name that is no customer group yet is created
// only after the cashier's Yes. With "Asryhmälukko" at "On" the group comes from the list alone.
// An empty group is shown as "*". Forward: discount, group (while enabled), passive box, notes.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void wireCustomerDiscountAndGroup(core::Till& till, SaleWindow& w);

// The fields' key-down handling, after the window has offered a group's search key to the list.
void customerDiscountOrGroupKeyDown(core::Till& till, SaleWindow& w, int index, int& keyCode,
                                    int& shift);

}  // namespace sale
