#include "admin/purge_side_files.h"

#include "core/stand_in_call.h"

namespace admin {

void rebuildSideFilesAfterPurge(core::Till& till) {
    core::recordStandInCall(till, "rebuildSideFilesAfterPurge");
}

void fullResetAfterPurge(core::Till& till) {
    core::recordStandInCall(till, "fullResetAfterPurge");
}

}  // namespace admin
