#pragma once
// The usage limits of the card usage chosen in the payment frame's usage list: the amount limits
// of its terms and the authorisation they ask for.
//
// STAND-IN until the card usage limits are built: applyCardUsageLimits records its call
// ("applyCardUsageLimits", the chosen usage entry as detail) in Till::standInCalls and changes
// nothing.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// `usageEntry` is the chosen entry of the usage list: its 40-column label and the card terms.
void applyCardUsageLimits(core::Till& till, const std::string& usageEntry);

}  // namespace cards
