#include "dayclose/day_events.h"

#include <algorithm>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/journal_reader.h"
#include "core/record_files.h"
#include "core/till.h"
#include "dayclose/settlement_list.h"
#include "platform/text.h"
#include "ui/list_box.h"

namespace dayclose {

namespace {

using core::LogRecordType;

constexpr int16_t kNameColumns = 19;

// A person's item code: ten characters of code 1 and the user code.
std::string personCode(const core::LogRecord& record) {
    return std::string(10, '\x01') + record.userCode.str();
}

bool ofThisTill(const core::Till& till, const core::LogRecord& record) {
    return record.storeId == till.storeRecord.storeId && record.tillId == till.storeRecord.tillId;
}

// "" for a record that names no event of the list.
std::string eventLine(core::Till& till, const core::LogRecord& record) {
    const LogRecordType type = record.type();
    const bool opened = type == LogRecordType::SystemOpened || type == LogRecordType::TillTakenOver;
    const bool closed = type == LogRecordType::SystemClosed || type == LogRecordType::SwitchedOff;
    if ((!opened && !closed) || !ofThisTill(till, record)) return {};
    // A person removed from the register since leaves no line, whichever event it was.
    const std::optional<users::PersonRecord> person =
        core::findItemByCode(till, personCode(record)).person;
    if (!person) return {};
    const std::string who = opened ? person->personName.str() : "KASSA SULJETTUNA";
    std::string line = " ";
    line.append(platform::left(core::formatDateShort(record.eventTime), 5))
        .append(" ")
        .append(core::formatTime(record.eventTime))
        .append(" - ")
        .append(core::padRight(who, kNameColumns))
        .append(" ");
    return line;
}

}  // namespace

void appendDayEvents(core::Till& till, int32_t startRecord) {
    appendSettlementLine(till, "          TAPAHTUMAT KIRJASI          ");
    appendSettlementLine(till, kSingleRule);
    appendSettlementLine(till, kSingleRule);
    ui::ListBox& list = settlementList(till);
    // Read forwards, many records at a time, and placed before the second rule in that order:
    // the same lines in the same order as inserting each before the rule while walking back.
    const int at = list.listCount() - 1;
    int placed = 0;
    core::JournalReader reader(till.files.at(core::kJournalSlot), std::max(startRecord, 1),
                               core::committedLogRecordCount(till) - 1);
    core::LogRecord record;
    int32_t number = 0;
    while (reader.next(record, number)) {
        const std::string line = eventLine(till, record);
        if (!line.empty()) list.addItem(line, at + placed++);
    }
}

}  // namespace dayclose
