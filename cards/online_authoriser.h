#pragma once
// Online authorisation of a card payment: whether an authoriser is installed for the cards whose
// service code asks for one, and the authorisation itself, whose code lands in the payment
// frame's authorisation code field.
//
// STAND-INS until online authorisation is built: detectOnlineAuthoriser records its call
// ("detectOnlineAuthoriser") in Till::standInCalls and answers
// CardsState::onlineAuthoriserStandIn, 0 (none installed) unless a test sets it;
// authoriseCardOnline records its call ("authoriseCardOnline", the amount to pay by card as
// detail) and obtains nothing, unless a test sets CardsState::onlineAuthorisationStandIn, which it
// then puts into the code field with the tag "X".
// reauthoriseCardRefund records its call ("reauthoriseCardRefund") and changes nothing.

#include <cstdint>

#include "cards/card_payment_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

// 0 when no online authoriser is installed.
int16_t detectOnlineAuthoriser(core::Till& till);

// The code obtained is left in frame.authorisationCode (tag "X"); nothing obtained leaves the
// field empty.
void authoriseCardOnline(core::Till& till, CardPaymentFrame& frame);

// A card refund with an authorisation code is authorised again before its record is written
// (online again unless the code typed is "9999"); it may replace the code and clears the online
// mark.
void reauthoriseCardRefund(core::Till& till);

}  // namespace cards
