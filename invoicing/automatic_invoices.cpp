#include "invoicing/automatic_invoices.h"

#include "core/stand_in_call.h"

namespace invoicing {

void makeAutomaticInvoices(core::Till& till) {
    core::recordStandInCall(till, "makeAutomaticInvoices");
}

}  // namespace invoicing
