#pragma once
// The card fields of the payment frame that the card check opens: the expiry kkvv of a typed
// card and the usage list pklist of a card with several usages.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void wireCardFields(core::Till& till, SaleWindow& w);

// Until the card usage limits are built no card payment reaches its completion: the cashier is
// told so and the card is given up, the paid field ready for another tender, nothing written.
void refuseCardUntilLimitsAreBuilt(core::Till& till, SaleWindow& w);

}  // namespace sale
