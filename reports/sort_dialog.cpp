#include "reports/sort_dialog.h"

#include "core/stand_in_call.h"

namespace reports {

void showSortDialog(core::Till& till) {
    core::recordStandInCall(till, "showSortDialog");
}

}  // namespace reports
