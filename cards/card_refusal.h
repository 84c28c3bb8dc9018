#pragma once
// A card refused by the card check for a reason of its own table, in a box titled with the
// card's name: the paid field's caption back to "Annettu", the payment frame's help line, a beep
// and the reason with an OK button (the stop icon for the barred cards and those that need an
// online authorisation).

#include <cstdint>
#include <string>

#include "cards/card_payment_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

enum class CardRefusalReason : int16_t {
    noAgreement = 1,
    domesticUseOnly = 2,
    needsOnlineAuthorisation = 3,
    notForPurchases = 4,
    crime = 5,
    takeToBank = 6,
    warningList = 7,
    expired = 8,
};

// The box's text, blanks around it as shown.
std::string cardRefusalText(CardRefusalReason reason);

// The help line of a refusal (the payment hint while the voucher has sale lines, else help 108),
// the caption "Annettu" and a beep; what a refusal and a declined foreign card share.
void resetPaidFieldAfterRefusal(core::Till& till, CardPaymentFrame& frame);

// `cardName` is the card's 35-character name; the box's title is it without trailing blanks.
void refuseCard(core::Till& till, CardPaymentFrame& frame, CardRefusalReason reason,
                const std::string& cardName);

}  // namespace cards
