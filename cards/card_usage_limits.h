#pragma once
// The usage limits of the card usage chosen in the payment frame's usage list: the amount limits
// of its terms and the authorisation they ask for; and the way back to the paid field when a card
// payment is cancelled.
//
// STAND-IN until the card usage limits are built: applyCardUsageLimits records its call
// ("applyCardUsageLimits", the chosen usage entry as detail) in Till::standInCalls and changes
// nothing; the sale's card tender then says that the card payment cannot be completed yet and
// cancels it (cancelCardPayment).

#include <string>

#include "cards/card_payment_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

// `usageEntry` is the chosen entry of the usage list: its 40-column label and the card terms.
void applyCardUsageLimits(core::Till& till, CardPaymentFrame& frame, const std::string& usageEntry);

// The card is given up: Till::cards.cardCheckState and the paid field's tag emptied, the total to
// pay back in the paid field, the currency label shown, the expiry emptied, the card picture and
// the usage frame hidden, the separating line shown, the paid field enabled and focused.
void cancelCardPayment(core::Till& till, CardPaymentFrame& frame);

}  // namespace cards
