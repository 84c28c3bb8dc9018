/*
 * Reads the group a party belongs to, and flags a group's key as passive once too few information
 * records name it. The count is a scan over the whole information file that looks at raw bytes and
 * leaves till.keyInfo alone.
 */
#include "customers/key_info_group.h"

#include <cstring>
#include <span>

#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "customers/customers_state.h"
#include "customers/key_info_record.h"

namespace customers {

namespace {

// Where groupRecordNumber lies in a stored record: the scan decodes nothing else.
constexpr std::size_t kGroupOffset = 312;
constexpr int kMembersThatKeepAGroup = 2;

int32_t storedGroup(std::span<const char> bytes) {
    // Copied bytewise because the field may lie unaligned in the buffer.
    int32_t group = 0;
    std::memcpy(&group, bytes.data() + kGroupOffset, sizeof group);
    return group;
}

}  // namespace

int32_t getKeyInfoGroup(core::Till& till, int32_t keyRecordNumber) {
    if (keyRecordNumber <= 0) return 0;
    const auto record =
        core::readRecord<KeyInfoRecord>(till.files.at(core::kKeyInfoSlot), keyRecordNumber);
    if (!record) return 0;
    // Reached only after a successful read; on failure the shared copy keeps its former content.
    till.keyInfo = *record;
    return record->groupRecordNumber;
}

void markGroupPassiveIfUnused(core::Till& till, int32_t groupKeyRecord) {
    if (groupKeyRecord <= 0) return;
    const auto group =
        core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), groupKeyRecord);
    if (!group) return;
    const platform::File& infos = till.files.at(core::kKeyInfoSlot);
    core::RecordReader<KeyInfoRecord> reader(infos, 1,
                                             core::recordCount(infos, KeyInfoRecord::kSize));
    int members = 0;
    std::span<const char> bytes;
    int32_t number = 0;
    while (reader.nextStored(bytes, number)) {
        // Stops at the second match, so only a group with no or one member costs a full scan.
        if (storedGroup(bytes) == groupKeyRecord && ++members >= kMembersThatKeepAGroup) return;
    }
    // setKeyRecordFlag is given no key, so this lookup must come directly before it.
    core::findOrCreateKeyRecord(till, group->key.trimmed());
    core::setKeyRecordFlag(till, "1");
}

}  // namespace customers
