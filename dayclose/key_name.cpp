/*
 * Looks a key's name up by record number with one read of the key file, giving the same
 * placeholder whenever no record is found.
 */
#include "dayclose/key_name.h"

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/report_engine_state.h"

namespace dayclose {

namespace {

const std::string kNoKeyName(25, '.');

}  // namespace

std::string keyNameByNumber(core::Till& till, int32_t number) {
    if (number <= 0 || !till.files.isOpen(core::kKeySlot)) return kNoKeyName;
    const auto record = core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), number);
    if (!record) return kNoKeyName;
    // Both early returns above leave this buffer as it was.
    till.reportEngine.journalKeyRecord = *record;
    return std::string(record->key.view().substr(1));
}

}  // namespace dayclose
