#pragma once
// The card check of the payment step: from the card range table DALMO.009 (read at every card),
// the card terms (Till::cardTables.terms), the blacklist DALMO.012 and the card's own data, and
// the payment step's payment code, it decides whether a typed or swiped card may pay this voucher,
// and for which usages (bank card, bank credit, credit card). It refuses the card with a numbered
// message or a refusal box, or fills the payment frame's usage list and hands a single usage on to
// the usage limits. On its way it fills the card globals (Till::cards) and the card slip texts,
// which the later card steps read (Till::cardSlip, core/card_slip_texts.h).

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
