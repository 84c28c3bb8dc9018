#include "core/open_days.h"

#include <algorithm>

#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till_marker.h"
#include "platform/text.h"

namespace core {

namespace {

void takeEarlier(std::optional<OpenDayStart>& earliest, double time, const std::string& tillId) {
    if (!earliest || time < earliest->time) earliest = OpenDayStart{time, tillId};
}

// The records after each marker's count: the till's day began there, whatever it holds.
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
        const auto first = readRecord<LogRecord>(journal, *start + 1);
        if (first && isPossibleTime(first->eventTime, till.clock.now())) {
            takeEarlier(earliest, first->eventTime, platform::mid(name, 7, 2));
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
