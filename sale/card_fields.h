#pragma once
// The card fields of the payment frame that the card check opens: the expiry kkvv of a typed
// card, the usage list pklist of a card with several usages and the authorisation code varmkdi
// that the cashier asks the card issuer by phone (a code beginning "9999" takes the payment at
// the shop's own risk).

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void wireCardFields(core::Till& till, SaleWindow& w);

}  // namespace sale
