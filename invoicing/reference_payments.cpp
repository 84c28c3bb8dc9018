#include "invoicing/reference_payments.h"

#include "core/stand_in_call.h"

namespace invoicing {

void importReferencePayments(core::Till& till) {
    core::recordStandInCall(till, "importReferencePayments");
}

}  // namespace invoicing
