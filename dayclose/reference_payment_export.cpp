#include "dayclose/reference_payment_export.h"

#include "core/stand_in_call.h"

namespace dayclose {

void exportReferencePayments(core::Till& till) {
    core::recordStandInCall(till, "exportReferencePayments");
}

}  // namespace dayclose
