#include "customers/customer_benefit.h"

#include <string>

#include "core/stand_in_call.h"

namespace customers {

bool applyCustomerBenefit(core::Till& till, std::string_view itemText, platform::Currency) {
    core::recordStandInCall(till, "applyCustomerBenefit", std::string(itemText));
    return false;
}

}  // namespace customers
