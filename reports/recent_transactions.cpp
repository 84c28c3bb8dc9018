#include "reports/recent_transactions.h"

#include <string>

#include "core/stand_in_call.h"

namespace reports {

void showRecentTransactions(core::Till& till, int16_t step) {
    core::recordStandInCall(till, "showRecentTransactions", std::to_string(step));
}

}  // namespace reports
