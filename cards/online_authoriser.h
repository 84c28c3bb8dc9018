#pragma once
// Whether an online authoriser is installed for the cards whose service code asks for one.
//
// STAND-IN until online authorisation is built: detectOnlineAuthoriser records its call
// ("detectOnlineAuthoriser") in Till::standInCalls and answers
// CardsState::onlineAuthoriserStandIn, 0 (none installed) unless a test sets it.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// 0 when no online authoriser is installed.
int16_t detectOnlineAuthoriser(core::Till& till);

}  // namespace cards
