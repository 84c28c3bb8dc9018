#pragma once
// The run-wide values of the payment cards.

#include <cstdint>

namespace cards {

// What the card payment check requires for the card being paid.
enum class CardAuthorisationMode : int16_t {
    NoneRequired = 0,
    CardNumberTyped = 1,
    OnlineRequired = 2,
    // A typed authorisation code beginning "9999" is refused.
    TypedCodeRefused = 4,
};

struct CardsState {
    CardAuthorisationMode cardAuthorisationMode = CardAuthorisationMode::NoneRequired;
};

}  // namespace cards
