#pragma once
// The card check of the payment step: from the card range table DALMO.009 (read at every card),
// the card terms held in the menu window's list L(2), the blacklist DALMO.012 and the card's own
// data it decides whether a typed or swiped card may pay this voucher, and for which usages
// (bank card, bank credit, credit card). It refuses the card with a numbered message or a
// refusal box, or fills the payment frame's usage list and hands a single usage on to the usage
// limits. On its way it fills the card globals (Till::cards) and the card slip texts, which the
// later card steps read.
//
// The card slip texts live in the tags of the menu window's lists: L(1) "Y" when the card offers
// several usages, else ""; L(2) the card's name up to its first comma and a blank; L(3) the
// slip's number line, " Numero: " and the number in 29 columns, then the expiry as MM-YY, a
// blank and "/L" for a swiped card or "/S" for a typed one. L(0) is the usage step's.

#include <string>

#include "cards/card_payment_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

// Leaves Till::cards.cardCheckState for the payment step: "" refused or cancelled; "KK" a typed
// card whose expiry is wanted; the card prefix (columns 1-10 of its range line) accepted;
// "*" + status + usage + connection code + number barred by the blacklist.
void validatePaymentCard(core::Till& till, CardPaymentFrame& frame);

// The range line found by the last check, "" when none.
std::string getMatchedCardRangeLine(const core::Till& till);

}  // namespace cards
