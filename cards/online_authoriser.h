#pragma once
// Whether an online authoriser is installed for the cards whose service code asks for one.
//
// STAND-IN until online authorisation is built: detectOnlineAuthoriser records its call
// ("detectOnlineAuthoriser") in Till::standInCalls and answers
// CardsState::onlineAuthoriserStandIn, 0 (none installed) unless a test sets it;
// reauthoriseCardRefund records its call ("reauthoriseCardRefund") and changes nothing.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// 0 when no online authoriser is installed.
int16_t detectOnlineAuthoriser(core::Till& till);

// A card refund with an authorisation code is authorised again before its record is written
// (online again unless the code typed is "9999"); it may replace the code and clears the online
// mark.
void reauthoriseCardRefund(core::Till& till);

}  // namespace cards
