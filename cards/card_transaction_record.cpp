#include "cards/card_transaction_record.h"

#include "core/stand_in_call.h"
#include "core/till.h"
#include "ui/controls.h"

namespace cards {

void writeCardNotificationRecord(core::Till& till, const ui::TextBox& taken) {
    core::recordStandInCall(till, "writeCardNotificationRecord", taken.tag() + "|" + taken.text());
}

bool isCardRefundAllowed(core::Till& till) {
    core::recordStandInCall(till, "isCardRefundAllowed");
    return till.cards.cardRefundAllowedStandIn;
}

}  // namespace cards
