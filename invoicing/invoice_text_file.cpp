#include "invoicing/invoice_text_file.h"

#include <string>

#include "core/stand_in_call.h"

namespace invoicing {

void writeInvoiceTextFile(core::Till& till, int32_t customerKeyRecord) {
    core::recordStandInCall(till, "writeInvoiceTextFile", std::to_string(customerKeyRecord));
}

}  // namespace invoicing
