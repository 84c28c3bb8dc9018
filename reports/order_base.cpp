#include "reports/order_base.h"

#include <string>

#include "core/stand_in_call.h"

namespace reports {

void buildOrderBase(core::Till& till, int16_t mode) {
    core::recordStandInCall(till, "buildOrderBase", std::to_string(mode));
}

}  // namespace reports
