#include "admin/sales_export.h"

#include "core/stand_in_call.h"

namespace admin {

void writeDataOutExport(core::Till& till) {
    core::recordStandInCall(till, "writeDataOutExport");
}

}  // namespace admin
