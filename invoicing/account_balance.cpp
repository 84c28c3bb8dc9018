#include "invoicing/account_balance.h"

#include "core/key_register.h"
#include "core/named_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"

namespace invoicing {

platform::Currency getCustomerAccountBalance(core::Till& till) {
    const auto sale = core::namedWindow(till, "cfmyy");
    const std::string code = sale ? platform::trim(sale->text("akoodi0").text()) : "";
    core::recordStandInCall(till, "getCustomerAccountBalance", code);
    if (code.empty() || core::findKeyIndexPosition(till, "A" + code) <= 0) return {};
    return till.keyProbe.amount;
}

}  // namespace invoicing
