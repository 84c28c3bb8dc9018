#include "reports/engine/party_columns.h"

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"

namespace reports::engine {

namespace {

constexpr char kNoBreakSpace = '\xA0';

// The information record of the party, blank when it has none, so that a damaged key never shows
// the address of the party read before.
customers::KeyInfoRecord infoOf(core::Till& till, int32_t recordNumber,
                                core::RecordCache<customers::KeyInfoRecord>* infos) {
    if (recordNumber > 0) {
        if (auto info = infos != nullptr ? infos->read(recordNumber)
                                         : core::readRecord<customers::KeyInfoRecord>(
                                               till.files.at(core::kKeyInfoSlot), recordNumber)) {
            return *info;
        }
    }
    return customers::KeyInfoRecord{};
}

}  // namespace

std::string formatPartyColumns(core::Till& till) {
    auto& engine = till.reportEngine;
    return formatPartyColumnsOf(till, engine.journalKeyRecord, engine.journalKeyInfo);
}

std::string formatPartyColumnsOf(core::Till& till, core::KeyRecord& key,
                                 customers::KeyInfoRecord& info,
                                 core::RecordCache<customers::KeyInfoRecord>* infos) {
    if (key.recordNumber <= 0) key.key = key.key.view().substr(0, 1);
    info = infoOf(till, key.recordNumber, infos);

    std::string text = platform::trimRight(key.key.view().substr(1)) + " " +
                       platform::trimRight(info.infoText.view()) + "\r\n";
    text = text.substr(0, text.find("\r\n")) + kNoBreakSpace;
    std::size_t leadLength = 0;
    while (leadLength < text.size() && static_cast<unsigned char>(text[leadLength]) < ':') {
        ++leadLength;
    }
    std::string lead = text.substr(0, leadLength);
    text.erase(0, leadLength);
    if (platform::trim(lead).empty()) lead = "...";
    if (text == std::string(1, kNoBreakSpace)) text = std::string(15, '.');
    return core::padRight(lead, 15) + core::padRight(text, 25);
}

}  // namespace reports::engine
