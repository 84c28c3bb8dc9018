#include "invoicing/invoice_document.h"

#include <string>

#include "core/stand_in_call.h"

namespace invoicing {

void printInvoiceDocument(core::Till& till, int16_t kind) {
    core::recordStandInCall(till, "printInvoiceDocument", std::to_string(kind));
}

}  // namespace invoicing
