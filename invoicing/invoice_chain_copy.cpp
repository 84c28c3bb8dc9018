#include "invoicing/invoice_chain_copy.h"

#include "core/stand_in_call.h"

namespace invoicing {

void uploadInvoiceCopyToChain(core::Till& till, const std::string& documentPath,
                              const std::string& title) {
    core::recordStandInCall(till, "uploadInvoiceCopyToChain", documentPath + "|" + title);
}

}  // namespace invoicing
