#include "cards/online_authoriser.h"

#include "core/stand_in_call.h"
#include "core/till.h"

namespace cards {

int16_t detectOnlineAuthoriser(core::Till& till) {
    core::recordStandInCall(till, "detectOnlineAuthoriser");
    return till.cards.onlineAuthoriserStandIn;
}

void reauthoriseCardRefund(core::Till& till) {
    core::recordStandInCall(till, "reauthoriseCardRefund");
}

}  // namespace cards
