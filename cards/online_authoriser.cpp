#include "cards/online_authoriser.h"

#include "core/stand_in_call.h"
#include "core/till.h"

namespace cards {

int16_t detectOnlineAuthoriser(core::Till& till) {
    core::recordStandInCall(till, "detectOnlineAuthoriser");
    return till.cards.onlineAuthoriserStandIn;
}

void authoriseCardOnline(core::Till& till, CardPaymentFrame& frame) {
    core::recordStandInCall(till, "authoriseCardOnline", frame.result.tag());
    const std::string& code = till.cards.onlineAuthorisationStandIn;
    if (code.empty()) return;
    frame.authorisationCode.setText(code);
    frame.authorisationCode.setTag("X");
}

void reauthoriseCardRefund(core::Till& till) {
    core::recordStandInCall(till, "reauthoriseCardRefund");
}

}  // namespace cards
