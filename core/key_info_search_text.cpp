/*
 * Reads one information record into the till's shared copy and builds the search string from it.
 */
#include "core/key_info_search_text.h"

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/text.h"

namespace core {

std::string composeKeyInfoSearchText(Till& till, int32_t recordNumber) {
    customers::KeyInfoRecord& record = till.keyInfo;
    // Assigned on a miss too, so the previous record's texts cannot linger in till.keyInfo.
    record = readRecord<customers::KeyInfoRecord>(till.files.at(kKeyInfoSlot), recordNumber)
                 .value_or(customers::KeyInfoRecord{});
    return platform::upperCase(record.infoText.trimmed() + '\xFE' + record.notesText.trimmed());
}

}  // namespace core
