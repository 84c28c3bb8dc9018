#include "invoicing/invoice_document.h"

#include <string>

#include "core/module_window.h"
#include "core/stand_in_call.h"
#include "core/window_views.h"
#include "customers/party_fields.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/invoice_print_mode.h"
#include "ui/controls.h"

namespace invoicing {

namespace {

// The customer's free text of the sale window (asrek(1)); empty in a run without it.
std::string saleCustomerNotes(const core::Till& till) {
    auto* fields = core::moduleView<customers::PartyFields>(till, core::kSaleModule);
    return fields == nullptr ? std::string() : fields->partyNotes().text();
}

}  // namespace

void printInvoiceDocument(core::Till& till, int16_t kind) {
    if (kind == invoice_document::kLastJobAgain) {
        printLastInvoiceJobAgain(till, getInvoicePrintMode(till, saleCustomerNotes(till)));
        return;
    }
    core::recordStandInCall(till, "printInvoiceDocument", std::to_string(kind));
}

}  // namespace invoicing
