#include "core/open_days.h"

#include <algorithm>

#include "core/journal_reader.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till_marker.h"
#include "platform/text.h"

namespace core {

namespace {

void takeEarlier(std::optional<OpenDayStart>& earliest, double time, const std::string& tillId) {
    if (!earliest || time < earliest->time) earliest = OpenDayStart{time, tillId};
}

// Whether the record is one a day close settles: money and goods, and the sale lines' texts.
bool settledAtClose(const LogRecord& record) {
    return record.carriesAmounts() ||
           record.recordType.view()[0] == static_cast<char>(LogRecordType::SaleLineText);
}

// Of each marker, the first record after its count that the till's close settles: a day of
// session events only loses nothing to a purge (the purge of a day's balances runs on such a day).
void addMarkedDays(const Till& till, const platform::File& journal, int32_t count,
                   std::optional<OpenDayStart>& earliest) {
    for (const std::string& name : platform::listFolder(till.dataFolder, "DALMO.??@")) {
        const std::string path = till.dataFolder + name;
        std::string bytes;
        try {
            bytes = platform::File::openSharedRead(path).readAll();
        } catch (const platform::FileError&) {
            continue;  // no marker to read: no day that it names
        }
        const std::optional<int32_t> start =
            markedDayStart(bytes.substr(0, bytes.find_first_of("\r\n")), count);
        if (!start) continue;
        const std::string tillId = platform::mid(name, 7, 2);
        JournalReader reader(journal, *start + 1, count);
        LogRecord record;
        int32_t number = 0;
        while (reader.next(record, number)) {
            if (platform::upperCase(record.tillId.str()) != platform::upperCase(tillId) ||
                !settledAtClose(record)) {
                continue;
            }
            if (isPossibleTime(record.eventTime, till.clock.now())) {
                takeEarlier(earliest, record.eventTime, tillId);
            }
            break;
        }
    }
}

}  // namespace

std::optional<OpenDayStart> earliestOpenDay(const Till& till, const platform::File& journal) {
    std::optional<OpenDayStart> earliest;
    addMarkedDays(till, journal, recordCount(journal, LogRecord::kSize), earliest);
    return earliest;
}

}  // namespace core
