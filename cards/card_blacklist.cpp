#include "cards/card_blacklist.h"

#include "core/stand_in_call.h"

namespace cards {

void importCardBlacklist(core::Till& till) {
    core::recordStandInCall(till, "importCardBlacklist");
}

}  // namespace cards
