/*
 * Joins a party's address block and notes into one upper-cased string, reading the record into a
 * local so that till.keyInfo keeps its content.
 */
#include "customers/key_info_search_text.h"

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/text.h"

namespace customers {

std::string composeKeyInfoSearchText(core::Till& till, int32_t recordNumber) {
    const auto info =
        core::readRecord<KeyInfoRecord>(till.files.at(core::kKeyInfoSlot), recordNumber);
    const KeyInfoRecord record = info.value_or(KeyInfoRecord{});
    return platform::upperCase(record.infoText.trimmed() + '\xFE' + record.notesText.trimmed());
}

}  // namespace customers
