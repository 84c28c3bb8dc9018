/*
 * Counts the entries of the journal selection from its file's records, giving zero when none is
 * open.
 */
#include "reports/engine/family_lines.h"

#include "reports/log_selection_record.h"

namespace reports::engine {

int32_t selectedEntryCount(const core::Till& till) {
    if (!till.files.isOpen(kSelectionSlot)) return 0;
    return core::recordCount(till.files.at(kSelectionSlot), LogSelectionRecord::kSize);
}

}  // namespace reports::engine
