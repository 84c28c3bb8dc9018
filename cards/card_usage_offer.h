#pragma once
// The last step of the card check: the accepted card's usages offered in the payment frame.

#include <array>
#include <string>

#include "cards/card_payment_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

// What the check found of a card that passed it.
struct CheckedCard {
    // The 70-column range line.
    std::string rangeLine;
    // The card terms line of usage 1, 2 and 3, "" where the card has none.
    std::array<std::string, 3> terms;
    bool fromTrack = false;
    std::string trackData;
    // "/L" swiped, "/S" typed.
    std::string slipSuffix;
};

// The card's 35-character name (columns 11-45 of its range line).
std::string cardNameOf(const CheckedCard& card);

// Captions, slip texts and the usage list: a single usage goes on to the usage limits at once,
// several open the usage list for the customer's choice. A foreign credit card is offered only
// when the cashier confirms it; otherwise the check ends with Till::cards.cardCheckState "".
void offerCardUsages(core::Till& till, CardPaymentFrame& frame, const CheckedCard& card);

}  // namespace cards
