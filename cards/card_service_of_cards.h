#pragma once
// The payment cards' work that folders built below or beside them call (core/card_service.h):
// the program start sets it as Till::services.cards.

#include "core/card_service.h"

namespace cards {

const core::CardService& cardServiceOfCards();

}  // namespace cards
