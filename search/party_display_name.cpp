/*
 * Builds the fixed-width text for the key held in the till's search state, reading its address
 * block only when the record number is above 0.
 */
#include "search/party_display_name.h"

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/text.h"
#include "search/search_rows.h"
#include "search/search_state.h"

namespace search {

std::string composePartyDisplayName(core::Till& till) {
    core::KeyRecord& key = till.search.keyDisplayRecord;
    std::string address;
    if (key.recordNumber <= 0) {
        // Only the type letter stays, so the name taken from the second character on is empty.
        key.key = std::string(1, key.key.view()[0]);
    } else if (const auto info = core::readRecord<customers::KeyInfoRecord>(
                   till.files.at(core::kKeyInfoSlot), key.recordNumber)) {
        address = info->infoText.str();
    }
    const std::string name = platform::trimRight(key.key.view().substr(1));
    // Without a line break find gives npos, and substr then takes the whole block.
    const std::string firstLine = address.substr(0, address.find("\r\n"));
    return core::padRight(name + kNoBreakSpace + firstLine + kNoBreakSpace, kPartyDisplayWidth);
}

}  // namespace search
