#pragma once
// The last step of a typed or swiped card payment that its limits or its authorisation accepted:
// the card part of the receipt (with the identification lines above the card's identification
// limit), the voucher commit and the after-sale options. The card steps of the payment cards
// reach it through the payment frame's completePayment; the authorisation code field calls it
// directly.
//
// A commit that stores nothing (it has said why) goes back to the paid field with the receipt
// lists as they were, the card given up and no after-sale options. The card part of a split
// payment is lowered by the voucher's exact total only once the voucher is stored.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void completeCardPayment(core::Till& till);

}  // namespace sale
