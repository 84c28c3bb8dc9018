#include "sale/on_screen_receipt.h"

#include <string>

#include "core/amount_format.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/sale_window.h"

namespace sale {

void composeSaleLineText(core::Till& till, const SaleLineRecord& line) {
    core::recordStandInCall(till, "composeSaleLineText", platform::trim(line.lineText.view()));
    saleWindow(till).myylista.addItem(" " + core::padRight(line.lineText.view(), 36) + "      *");
}

void scrollSaleReceipt(core::Till& till, int16_t step) {
    core::recordStandInCall(till, "scrollSaleReceipt", std::to_string(step));
}

}  // namespace sale
