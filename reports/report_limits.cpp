/*
 * Builds limit keys and answers from chosenLimitKeys whether one is ticked.
 */
#include "reports/report_limits.h"

#include <cstdio>
#include <cstdlib>

#include "core/stand_in_call.h"
#include "core/till.h"

namespace reports {

std::string limitKey(char letter, int32_t keyRecordNumber) {
    char digits[16];
    // Widening before llabs gives even the lowest int32_t a positive counterpart; the sign is
    // added apart, so 'H' and -12 give "H-000012".
    std::snprintf(digits, sizeof digits, "%06lld",
                  std::llabs(static_cast<long long>(keyRecordNumber)));
    return std::string(1, letter) + (keyRecordNumber < 0 ? "-" : "") + digits;
}

std::string rlux(core::Till& till, std::string_view key) {
    core::recordStandInCall(till, "cfrap.rlux", std::string(key));
    return till.reports.chosenLimitKeys.contains(std::string(key)) ? "X" : " ";
}

void emptyLimitSelection(core::Till& till) {
    till.reports.chosenLimitKeys.clear();
}

}  // namespace reports
