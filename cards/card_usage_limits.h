#pragma once
// The usage limits of the card usage chosen in the payment frame's usage list: the transaction
// type and slip texts of the usage, the minimum purchase, the refund permission, the maximum
// purchase and the authorisation limit of its terms, and the authorisation asked above that
// limit (online, or a code the cashier asks the issuer by phone). A payment that passes is
// completed through the frame's completePayment; and the way back to the paid field when a card
// payment is cancelled.

#include <string>

#include "cards/card_payment_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

// `usageEntry` is the chosen entry of the usage list: its 40-column label and the card terms.
// Ends in one of four ways: the card payment cancelled (cancelCardPayment), completed, waiting
// for a phone authorisation code in the code field, or (online authorisation required and not
// obtained) the card given up with message 137.
void applyCardUsageLimits(core::Till& till, CardPaymentFrame& frame, const std::string& usageEntry);

// The card is given up: Till::cards.cardCheckState and the payment code forgotten, the total to
// pay back in the paid field, the currency label shown, the expiry emptied, the card picture and
// the usage frame hidden, the separating line shown, the paid and total fields enabled and the
// paid field focused.
void cancelCardPayment(core::Till& till, CardPaymentFrame& frame);

// The card is given up from the authorisation code box: the box, the code and the expiry's label
// hidden and emptied, then as cancelCardPayment.
void leaveAuthorisationCode(core::Till& till, CardPaymentFrame& frame);

}  // namespace cards
