#include "dayclose/sales_summary.h"

#include <string>

#include "core/stand_in_call.h"

namespace dayclose {

void composeSalesSummary(core::Till& till, int16_t level) {
    core::recordStandInCall(till, "composeSalesSummary", std::to_string(level));
}

}  // namespace dayclose
