#include "admin/old_data_purge.h"

#include "core/stand_in_call.h"

namespace admin {

bool purgeOldDataAvailable() {
    return false;
}

void purgeOldData(core::Till& till) {
    core::recordStandInCall(till, "purgeOldData");
}

}  // namespace admin
