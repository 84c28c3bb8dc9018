#pragma once
// Online authorisation of a card payment: a payment above the authorisation limit, a card that
// demands it and every card cash withdrawal, when the till has an online authoriser.
//
// Two kinds exist, both outside the till. The verification component (platform/card_verifier.h,
// made by CardsState::cardVerifierMaker) is used when "AutoVarma" of section "Asiakas" is
// filled; otherwise the authorisation program mpvar.exe of the program folder, spoken to through
// its request and answer files (cards/authorisation_files.h) while the wait window cdomv is up.
// An accepted authorisation ("00") puts its code into the code field varmkdi of the payment
// frame and marks it as authorised online (CardsState::codeAuthorisedOnline); a refused one shows
// the authoriser's text under " VARMENNUSTA EI SAATU " and leaves the field as it was (emptied for
// the program).
//
// A wait for the program has the companions' limit (Till::companionWaitSeconds) and question: a
// program the user no longer waits for, or one that ends without an answer, is stopped and the
// authorisation refused ("Varmennusohjelma ei vastannut."). The component's out-values are
// cleared before each call: a call that fails, or a component that is not there, refuses
// ("Varmennus ei onnistunut." unless the component gave a text). An answer without a result, or
// "00" without a code, refuses too.

#include <cstdint>

#include "cards/card_payment_frame.h"
#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace ui {
class TextBox;
}  // namespace ui

namespace cards {

// -1 the verification component ("AutoVarma" filled), 1 the program (mpvar.exe in the program
// folder, its name in any case), 0 none: the cashier phones for a code.
int16_t detectOnlineAuthoriser(core::Till& till);

// Authorises the amount (below 0 for a refund) of the card the card check left in CardsState, for
// a money movement without goods lines or for a purchase; the code lands in `code` (the payment
// frame's varmkdi, on the sale window).
void authoriseCardOnline(core::Till& till, ui::TextBox& code, platform::Currency amount,
                         bool moneyMovement);
// The same for the payment frame: the amount the card pays, as the payment step handed it over.
void authoriseCardOnline(core::Till& till, CardPaymentFrame& frame);

// A card refund with an authorisation code is authorised again before its record is written,
// unless its code is the own-risk code "9999": without a new authorisation message 119 tells that
// the refund is recorded all the same. The code's online mark is cleared after it.
void reauthoriseCardRefund(core::Till& till, ui::TextBox& code, platform::Currency amount,
                           bool moneyMovement);

}  // namespace cards
