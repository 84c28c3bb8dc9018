#pragma once
// The card branches of the tender step: a typed card number (0) or a swiped magnetic track (9),
// handed to the card module's check, and a card payment imprinted on a paper voucher, bank card
// "PK" (7) or credit card "LK" (8), which closes the voucher at once with what the card paid.
// A typed or swiped card that passes the check is left in the card module's hands (its usage
// list, expiry field or limits); the step then ends without its closing sequence.

#include <string>

#include "sale/tender_branch.h"

namespace sale {

TenderOutcome payByCard(core::Till& till, TenderStep& step);

// The end of a card payment that the card took at once (an imprinted card, the EMV terminal): the
// frame "Korttimaksu", the card amount (the part amount, else the exact total, which then also
// becomes the total to pay: no cash rounding) in the paid field and as the amount tendered, `label`
// on malab(1), and " Takaisin" or " Maksettava" with the difference; on to the closing sequence.
TenderOutcome closeWithCardAmount(core::Till& till, TenderStep& step, const std::string& label);

}  // namespace sale
