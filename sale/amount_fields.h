#pragma once
// The amounts of the line being typed in the sale window: the list price ovhtxt ("Ohjehinta"),
// the discount percent ale ("Alennus"), the unit price Mhinta ("Myyntihinta") and the quantity
// Mkpl ("Määrä"), walked by Enter and Down and back by Up. Numbers are typed with "." (a "," turns
// into one); only the quantity may be negative.
//
// The fields keep price and discount in step: leaving the list price or the discount prices the
// line at list price x (100 - discount) / 100, an emptied discount brings the list price back, and
// any key typed into the price empties the discount. Leaving the price shows the margin unless
// "KateInfo" of section "Asiakas" is "Ei".
//
// Refusals show their message and keep the focus, so the line cannot be entered until corrected:
// 13 a discount above 100, 40 a discount without list price (the list price gets the focus), 15 a
// price of 0 while the control record forbids it, 16 and 22 a price or list price beyond 100 times
// the control record's price limit, 17 a quantity beyond its limit (Enter only: Tab and character
// 2 enter the line at once), 31 a change to a list price that the product or benefit gave. A price
// above the list price only informs (41). While a hot key's dialog is open (dialogOpenFlag -1) the
// fields check nothing on losing the focus.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void wireAmountFields(core::Till& till, SaleWindow& w);

}  // namespace sale
