#include "customers/key_info_group.h"

#include <string>

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "customers/key_info_record.h"

namespace customers {

int32_t getKeyInfoGroup(core::Till& till, int32_t keyRecordNumber) {
    core::recordStandInCall(till, "getKeyInfoGroup", std::to_string(keyRecordNumber));
    if (keyRecordNumber <= 0) return 0;
    const auto record =
        core::readRecord<KeyInfoRecord>(till.files.at(core::kKeyInfoSlot), keyRecordNumber);
    return record ? record->groupRecordNumber : 0;
}

}  // namespace customers
