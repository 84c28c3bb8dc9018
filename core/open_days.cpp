#include "core/open_days.h"

#include <algorithm>
#include <map>

#include "core/data_set_tills.h"
#include "core/journal_reader.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till_marker.h"
#include "platform/text.h"

namespace core {

namespace {

// The first records of a stretch of a till's records: its first settled one and its first
// session event (the login that began its day).
struct DayRecords {
    std::optional<double> settled;
    std::optional<double> session;
};

// What the journal shows of one till, read front to back.
struct TillJournalDays {
    std::optional<int32_t> marked;  // the start its readable marker names
    int32_t lastClose = 0;          // its last marked close, 0 for none
    int32_t closedDayStart = -1;    // the day's start that close recorded
    DayRecords afterLastClose;
    DayRecords afterMarker;  // after the marker's start
};

// The till id as the marker and lock file names spell it, whatever the case.
std::string tillKey(std::string_view tillId) {
    return platform::upperCase(std::string(tillId));
}

// Whether the record is one a day close settles: money and goods, and the sale lines' texts.
bool settledAtClose(const LogRecord& record) {
    return record.carriesAmounts() || record.type() == LogRecordType::SaleLineText;
}

// The starts the tills' markers name.
void addMarkedStarts(const Till& till, int32_t count,
                     std::map<std::string, TillJournalDays>& days) {
    for (const std::string& name : platform::listFolder(till.dataFolder, "DALMO.??@")) {
        TillJournalDays& day = days[tillKey(platform::mid(name, 7, 2))];
        std::string bytes;
        try {
            bytes = platform::File::openSharedRead(till.dataFolder + name).readAll();
        } catch (const platform::FileError&) {
            continue;  // a marker that cannot be read names no start: the journal tells it
        }
        day.marked = markedDayStart(bytes.substr(0, bytes.find_first_of("\r\n")), count);
    }
}

void readJournal(const Till& till, const platform::File& journal, int32_t count,
                 std::map<std::string, TillJournalDays>& days, DataSetTills& tills) {
    const double now = till.clock.now();
    JournalReader reader(journal, 1, count);
    LogRecord record;
    int32_t number = 0;
    // A till's records come in runs: its days are looked up once for each run.
    std::string runTillId;
    TillJournalDays* run = nullptr;
    while (reader.next(record, number)) {
        if (run == nullptr || record.tillId.view() != runTillId) {
            runTillId = record.tillId.view();
            run = &days[tillKey(runTillId)];
        }
        TillJournalDays& day = *run;
        tills.note(record);
        if (marksDayClosed(record)) {
            day.lastClose = number;
            day.closedDayStart = record.keyRecordNumber == kOldDayClosedMark ? -1 : record.extra;
            day.afterLastClose = {};
            continue;
        }
        const bool settled = settledAtClose(record);
        if ((!settled && !isSessionEvent(record)) || !isPossibleTime(record.eventTime, now)) {
            continue;
        }
        const auto note = [&](DayRecords& records) {
            std::optional<double>& first = settled ? records.settled : records.session;
            if (!first) first = record.eventTime;
        };
        note(day.afterLastClose);
        if (day.marked && number > *day.marked) note(day.afterMarker);
    }
}

// The first records of the day the till's next close settles.
const DayRecords& openDayRecords(const TillJournalDays& day) {
    if (!day.marked) return day.afterLastClose;
    // The close of the marker's own day, stopped before it removed the marker: the next close
    // finishes that day from its plan.
    if (day.lastClose > *day.marked && day.closedDayStart == *day.marked) return day.afterMarker;
    // A close after the marker, or records of the till unsettled below it: the marker is
    // repaired from the journal. A journal with no close of the till to measure by (kept
    // before closes were marked) leaves the marker believed.
    return day.lastClose > 0 ? day.afterLastClose : day.afterMarker;
}

// When the till's open day began; nullopt when it has none: a day of session events only has
// nothing a close settles. Another till's day began with its login: the purge deletes that
// till's lock file and marker, and its login then tells a later purge that the till is one of
// the data set's. This till's keep their names through the purge, and its day begins with its
// first settled record.
std::optional<double> openDayStart(const TillJournalDays& day, bool ownTill) {
    const DayRecords& records = openDayRecords(day);
    if (!records.settled) return std::nullopt;
    if (ownTill || !records.session) return records.settled;
    return std::min(*records.settled, *records.session);
}

}  // namespace

std::optional<OpenDayStart> earliestOpenDay(const Till& till, const platform::File& journal) {
    const int32_t count = recordCount(journal, LogRecord::kSize);
    std::map<std::string, TillJournalDays> days;
    DataSetTills tills(till);
    addMarkedStarts(till, count, days);
    readJournal(till, journal, count, days, tills);
    const std::string ownTill = tillKey(till.storeRecord.tillId.view());
    std::optional<OpenDayStart> earliest;
    for (const auto& [tillId, day] : days) {
        if (!tills.contains(tillId)) continue;
        const std::optional<double> start = openDayStart(day, tillId == ownTill);
        if (start && (!earliest || *start < earliest->time))
            earliest = OpenDayStart{*start, tillId};
    }
    return earliest;
}

}  // namespace core
