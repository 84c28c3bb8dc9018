#include "customers/customer_sales_total.h"

#include <string>

#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace customers {

platform::Currency showCustomerSalesTotal(core::Till& till) {
    core::recordStandInCall(till, "showCustomerSalesTotal");
    const ui::Form* sale = till.app == nullptr ? nullptr : till.app->findForm("cfmyy");
    if (sale == nullptr) return {};
    auto* block = dynamic_cast<const ui::TextBox*>(sale->findControl("asrek", 0));
    auto* frame = dynamic_cast<ui::Frame*>(sale->findControl("Asframe", -1));
    if (block == nullptr || frame == nullptr) return {};
    const std::string& text = block->text();
    const std::string firstLine = platform::trimRight(text.substr(0, text.find("\r\n")));
    frame->setCaption(firstLine.empty() ? "Asiakas" : firstLine);
    return {};
}

}  // namespace customers
