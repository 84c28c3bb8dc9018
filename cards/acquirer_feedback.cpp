#include "cards/acquirer_feedback.h"

#include "core/stand_in_call.h"

namespace cards {

void readAcquirerFeedback(core::Till& till) {
    core::recordStandInCall(till, "readAcquirerFeedback");
}

}  // namespace cards
