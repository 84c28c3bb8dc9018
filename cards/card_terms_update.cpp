#include "cards/card_terms_update.h"

#include <cstdio>

#include "core/stand_in_call.h"

namespace cards {

void pklkUpdate(core::Till& till, float dataVersionAtStart) {
    char version[32];
    std::snprintf(version, sizeof version, "%.3f", static_cast<double>(dataVersionAtStart));
    core::recordStandInCall(till, "cfkor.pklkUpdate", version);
}

}  // namespace cards
