#include "cards/card_payment_record.h"

#include "core/stand_in_call.h"

namespace cards {

void writeCardPaymentRecord(core::Till& till) {
    core::recordStandInCall(till, "writeCardPaymentRecord");
}

}  // namespace cards
