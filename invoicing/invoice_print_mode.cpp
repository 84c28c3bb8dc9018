/*
 * Derives a print mode from free text and hands it to the invoice window when the till has
 * windows.
 */
#include "invoicing/invoice_print_mode.h"

#include "core/till.h"
#include "invoicing/invoice_window.h"
#include "platform/text.h"
#include "ui/application.h"

namespace invoicing {

std::string getInvoicePrintMode(core::Till& till, std::string_view text) {
    const std::string upper = platform::upperCase(text);
    std::string mode = "S";
    if (upper.find("#R") != std::string::npos) mode = "R";
    // Checked after #R, so the VAT text wins when both are there; without a CR LF behind it, it
    // runs to the end.
    if (const std::size_t vat = upper.find("VAT="); vat != std::string::npos) {
        const std::size_t end = upper.find("\r\n", vat);
        mode = platform::trimRight(
            std::string_view(upper).substr(vat, end == std::string::npos ? end : end - vat));
    }
    if (till.app != nullptr) till.app->form<InvoiceWindow>(till).setPrintMode(mode);
    return mode;
}

}  // namespace invoicing
