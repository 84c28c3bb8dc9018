#include "core/data_set_tills.h"

#include "core/file_table.h"
#include "core/journal_reader.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"

namespace core {

namespace {

// The till id as the lock file and marker names spell it, whatever the case.
std::string tillKey(std::string_view tillId) {
    return platform::upperCase(std::string(tillId));
}

}  // namespace

bool isSessionEvent(const LogRecord& record) {
    const char type = record.recordType.view()[0];
    return type >= static_cast<char>(LogRecordType::SystemOpened) &&
           type <= static_cast<char>(LogRecordType::SwitchedOff);
}

DataSetTills::DataSetTills(const Till& till) {
    if (hasTillId(till)) tills_.insert(tillKey(till.storeRecord.tillId.view()));
    for (const char* pattern : {"DALMO.??H", "DALMO.??@"}) {
        for (const std::string& name : platform::listFolder(till.dataFolder, pattern)) {
            tills_.insert(tillKey(platform::mid(name, 7, 2)));
        }
    }
}

void DataSetTills::note(const LogRecord& record) {
    if (isSessionEvent(record)) tills_.insert(tillKey(record.tillId.view()));
}

void DataSetTills::noteJournal(const platform::File& journal) {
    JournalReader reader(journal, 1, recordCount(journal, LogRecord::kSize));
    LogRecord record;
    int32_t number = 0;
    while (reader.next(record, number)) note(record);
}

bool DataSetTills::contains(std::string_view tillId) const {
    return tills_.contains(tillKey(tillId));
}

}  // namespace core
