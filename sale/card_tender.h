#pragma once
// The card branches of the tender step: a typed card number (0) or a swiped magnetic track (9),
// handed to the card module's check, and a card payment imprinted on a paper voucher, bank card
// "PK" (7) or credit card "LK" (8), which closes the voucher at once with what the card paid.
//
// STAND-IN until the typed and swiped cards are taken: for codes 0 and 9 payByCard records its
// call ("payByCard", the payment code as detail) in Till::standInCalls, tells the cashier that
// card payments cannot be taken yet and ends with the field reset, writing nothing.

#include "sale/tender_branch.h"

namespace sale {

TenderOutcome payByCard(core::Till& till, TenderStep& step);

}  // namespace sale
