#include "cards/card_usage_limits.h"

#include "core/stand_in_call.h"

namespace cards {

void applyCardUsageLimits(core::Till& till, const std::string& usageEntry) {
    core::recordStandInCall(till, "applyCardUsageLimits", usageEntry);
}

}  // namespace cards
