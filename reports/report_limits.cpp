#include "reports/report_limits.h"

#include "core/stand_in_call.h"
#include "core/till.h"

namespace reports {

std::string rlux(core::Till& till, std::string_view key) {
    core::recordStandInCall(till, "cfrap.rlux", std::string(key));
    return till.reports.chosenLimitKeys.contains(std::string(key)) ? "X" : " ";
}

}  // namespace reports
