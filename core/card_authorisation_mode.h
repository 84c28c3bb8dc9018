#pragma once
// What the card payment check requires for the card being paid.

#include <cstdint>

namespace core {

enum class CardAuthorisationMode : int16_t {
    NoneRequired = 0,
    CardNumberTyped = 1,
    OnlineRequired = 2,
    // A typed authorisation code beginning "9999" is refused.
    TypedCodeRefused = 4,
};

}  // namespace core
