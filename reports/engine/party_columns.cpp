#include "reports/engine/party_columns.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"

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

constexpr std::size_t kLeadColumns = 15;
constexpr std::size_t kNameColumns = 25;

// The name without its trailing blanks, a blank and the first line of the address block, cut at
// the first line break of the two and ended by character 160; the block's trailing blanks go
// only when it holds one line.
std::string nameAndFirstLine(std::string_view name, std::string_view block) {
    const auto trimmedRight = [](std::string_view text) {
        const auto last = text.find_last_not_of(' ');
        return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
    };
    std::string text;
    text.reserve(name.size() + block.size() + 2);
    name = trimmedRight(name);
    if (const auto lineEnd = name.find("\r\n"); lineEnd != std::string_view::npos) {
        text.append(name.substr(0, lineEnd));
    } else {
        text.append(name);
        text += ' ';
        const auto blockLineEnd = block.find("\r\n");
        text.append(blockLineEnd == std::string_view::npos ? trimmedRight(block)
                                                           : block.substr(0, blockLineEnd));
    }
    text += kNoBreakSpace;
    return text;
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
    const std::string text = nameAndFirstLine(key.key.view().substr(1), info.infoText.view());
    // The lead: digits, blanks and punctuation up to the first letter.
    const auto leadEnd = std::find_if(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= static_cast<unsigned char>(':');
    });
    const std::string_view whole(text);
    const std::string_view lead = whole.substr(0, static_cast<std::size_t>(leadEnd - text.begin()));
    const std::string_view rest = whole.substr(lead.size());
    std::string columns;
    columns.reserve(kLeadColumns + kNameColumns);
    core::appendPadded(columns,
                       lead.find_first_not_of(' ') == std::string_view::npos ? "..." : lead,
                       kLeadColumns);
    // Only the closing character 160 left: no name or address, 15 dots.
    const bool nameless = rest.size() == 1;
    core::appendPadded(columns, nameless ? std::string_view("...............") : rest,
                       kNameColumns);
    return columns;
}

}  // namespace reports::engine
