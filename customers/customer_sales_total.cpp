#include "customers/customer_sales_total.h"

#include <string>

#include "core/stand_in_call.h"
#include "core/till.h"
#include "core/window_views.h"
#include "customers/party_fields.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace customers {

platform::Currency showCustomerSalesTotal(core::Till& till) {
    core::recordStandInCall(till, "showCustomerSalesTotal");
    PartyFields* sale = core::moduleView<PartyFields>(till, core::kSaleModule);
    if (sale == nullptr) return {};
    const std::string& text = sale->addressBlock().text();
    const std::string firstLine = platform::trimRight(text.substr(0, text.find("\r\n")));
    sale->partyFrame().setCaption(firstLine.empty() ? "Asiakas" : firstLine);
    return {};
}

}  // namespace customers
