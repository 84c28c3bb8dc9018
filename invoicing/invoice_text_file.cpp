#include "invoicing/invoice_text_file.h"

#include "core/stand_in_call.h"

namespace invoicing {

void writeInvoiceTextFile(core::Till& till) {
    core::recordStandInCall(till, "writeInvoiceTextFile");
}

}  // namespace invoicing
