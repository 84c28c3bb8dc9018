#pragma once
// The card terms update cfkor.pklkUpdate, which the data upgrade at login runs after it has
// copied the shipped card tables over DALMO.008 and DALMO.009: the cards of the new range table
// get the terms the shop already keeps per connection in DALMO.010 (the domestic bank cards, and
// the credit cards of the connections L, AX and DC), unless they have terms of that usage, and
// DALMO.011 is rewritten. Without DALMO.010 nothing is touched.

namespace core {
struct Till;
}  // namespace core

namespace cards {

// `dataVersionAtStart` is the version the data set had when the upgrade began: below 4.5 the
// terms of the cards beginning "492057" are not written (they stay listed until the next load).
void pklkUpdate(core::Till& till, float dataVersionAtStart);

}  // namespace cards
