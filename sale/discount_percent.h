#pragma once
// The discount field cfmyy.ale worked out from the list price ovhtxt and the price Mhinta of the
// line: (list price - price) / list price x 100, to four decimals, in the pattern of "Aleformat".
// With either price 0 nothing changes. "Alennus" of section "Kuitit" at "Aina" (its default) writes
// every positive percent, so that a price above the list price leaves the field as it was; any
// other value only brings up to date a discount the field already shows.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void computeDiscountPercent(core::Till& till);

}  // namespace sale
