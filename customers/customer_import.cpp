#include "customers/customer_import.h"

#include "core/stand_in_call.h"

namespace customers {

void importCustomers(core::Till& till) {
    core::recordStandInCall(till, "importCustomers");
}

}  // namespace customers
