#pragma once
// The run-wide values of the reports.

#include <cstdint>

namespace reports {

struct ReportsState {
    // A report being produced stops when it finds -1, which a module switch refused meanwhile
    // sets.
    int16_t reportCancelled = 0;
    // An export report left files for the transfer programs, offered at the next entry to the
    // menu.
    bool exportPending = false;
};

}  // namespace reports
