#include "sale/discount_percent.h"

#include "core/stand_in_call.h"

namespace sale {

void computeDiscountPercent(core::Till& till) {
    core::recordStandInCall(till, "computeDiscountPercent");
}

}  // namespace sale
