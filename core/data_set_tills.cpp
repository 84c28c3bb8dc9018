/*
 * Gathers the till ids a data set knows, from file names in its folder and from session events in
 * the journal. The set starts with the folder's names and this till, and grows through note or
 * through containsReadingJournal, which reads the journal backwards in blocks. Every id passes
 * through tillKey on its way in and when asked for, so case makes no difference.
 */
#include "core/data_set_tills.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/record_codec.h"
#include "platform/text.h"

namespace core {

namespace {

// Records read at once when the journal is read backwards.
constexpr int32_t kBackwardBlock = 256;

// The till id as the lock file and marker names spell it, whatever the case.
std::string tillKey(std::string_view tillId) {
    return platform::upperCase(std::string(tillId));
}

}  // namespace

bool isSessionEvent(const LogRecord& record) {
    // The range test relies on the session types being consecutive characters, "3" to "7".
    const char type = record.recordType.view()[0];
    return type >= static_cast<char>(LogRecordType::SystemOpened) &&
           type <= static_cast<char>(LogRecordType::SwitchedOff);
}

std::set<std::string> tillsNamedInFolder(const std::string& folder) {
    std::set<std::string> tills;
    for (const char* pattern : {"DALMO.??H", "DALMO.??@"}) {
        for (const std::string& name : platform::listFolder(folder, pattern)) {
            // Positions count from 1, so "DALMO.02H" gives "02"; a till with both a lock file and
            // a marker enters the set once.
            tills.insert(tillKey(platform::mid(name, 7, 2)));
        }
    }
    return tills;
}

DataSetTills::DataSetTills(const Till& till) : tills_(tillsNamedInFolder(till.dataFolder)) {
    if (hasTillId(till)) tills_.insert(tillKey(till.storeRecord.tillId.view()));
}

void DataSetTills::note(const LogRecord& record) {
    if (isSessionEvent(record)) tills_.insert(tillKey(record.tillId.view()));
}

bool DataSetTills::contains(std::string_view tillId) const {
    return tills_.contains(tillKey(tillId));
}

bool DataSetTills::containsReadingJournal(const platform::File& journal, std::string_view tillId) {
    const std::string wanted = tillKey(tillId);
    if (tills_.contains(wanted)) return true;
    // Counted only once: 0 later means that the whole journal has been read, and records appended
    // after the count are not looked at.
    if (unread_ < 0) unread_ = recordCount(journal, LogRecord::kSize);
    std::vector<char> bytes;
    while (unread_ > 0) {
        // With 600 records unread, the blocks are 345 to 600, then 89 to 344, then 1 to 88.
        const int32_t first = std::max(1, unread_ - kBackwardBlock + 1);
        bytes.resize(static_cast<std::size_t>(unread_ - first + 1) * LogRecord::kSize);
        bytes.resize(journal.readAt(static_cast<int64_t>(first - 1) * LogRecord::kSize, bytes));
        // The read may return fewer bytes than asked; a record cut short at the end is dropped by
        // the division.
        const auto whole = static_cast<int32_t>(bytes.size() / LogRecord::kSize);
        // The whole block is noted before the answer, so that the next question starts below it.
        bool found = false;
        for (int32_t n = whole - 1; n >= 0; --n) {
            const auto record =
                platform::decodeRecord<LogRecord>(std::span<const char>(bytes).subspan(
                    static_cast<std::size_t>(n) * LogRecord::kSize, LogRecord::kSize));
            if (!isSessionEvent(record)) continue;
            const std::string till = tillKey(record.tillId.view());
            found = found || till == wanted;
            tills_.insert(till);
        }
        unread_ = first - 1;
        if (found) return true;
    }
    return false;
}

}  // namespace core
