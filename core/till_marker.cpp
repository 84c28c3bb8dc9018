#include "core/till_marker.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/messages.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using platform::File;
using platform::FileError;
using namespace platform::literals;

namespace {

// The largest start a marker may name: nine digits cannot overflow a record number.
constexpr std::size_t kMarkerDigits = 9;
// Records read at a time while the journal is searched backwards.
constexpr int32_t kSearchBlock = 256;

// The journal is read from the file itself, not from slot 4: inside a bracket the slot holds the
// write-locked journal, which must stay open for the rest of the bracket.
File openJournal(const Till& till) {
    return File::open(till.dataFolder + "DALMO.004", platform::Access::Read,
                      platform::Share::DenyNone, platform::Create::IfMissing);
}

bool ownRecord(const Till& till, const LogRecord& record) {
    return record.storeId.view() == till.storeRecord.storeId.view() &&
           record.tillId.view() == till.storeRecord.tillId.view();
}

// The kinds of record a day close settles: money and goods, and the sale lines' texts.
bool settledAtDayClose(const LogRecord& record) {
    return record.carriesAmounts() || record.type() == LogRecordType::SaleLineText;
}

// The marker's first line; nullopt when there is no marker.
std::optional<std::string> markerText(const std::string& path) {
    if (!platform::fileExists(path)) return std::nullopt;
    const std::string bytes = File::openSharedRead(path).readAll();
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

void noteRepairedMarker(Till& till, const std::optional<std::string>& text, int32_t start) {
    const std::string was = text ? "oli virheellinen (\"" + *text + "\")"
                                 : std::string(
                                       "puuttui, vaikka kassalla on päättämättömiä "
                                       "tapahtumia"_w);
    const std::string from = start == 0
                                 ? std::string("tapahtumatiedoston alusta")
                                 : "kassan edellisen päivän lopetuksen (tapahtuma "_w +
                                       std::to_string(start) + ") jälkeisestä tapahtumasta"_w;
    till.boxes.show("Kassan päivän alkukohdan merkintä "_w + markerName(till) + " " + was +
                        ". Merkintä korjattiin kassan tapahtumista: kassan päivä alkaa "_w +
                        "tapahtumasta " + std::to_string(start + 1) + ", " + from +
                        ". Seuraava päivän lopetus tilittää kaikki päättämättömät "_w +
                        "tapahtumat.",
                    ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS");
}

// A till with its data files open holds its lock file exclusively, so opening it fails. The own
// lock file is known by the last three characters of its name ("01H" for till 01).
bool otherLockFilesFree(const Till& till) {
    const std::string ownLock = platform::upperCase(till.storeRecord.tillId.str() + "H");
    for (const std::string& name : platform::listFolder(till.dataFolder, "dalmo.??H")) {
        if (platform::upperCase(platform::right(name, 3)) == ownLock) continue;
        try {
            File::open(till.dataFolder + name, platform::Access::ReadWrite,
                       platform::Share::DenyNone);
        } catch (const FileError& error) {
            // Deleted since the listing: that till is not running either.
            if (error.failure().kind != platform::OpenFailure::Kind::Missing) return false;
        }
    }
    return true;
}

// Markers met before a failure stay deleted; the purge does not start anyway.
bool deleteOtherMarkers(const Till& till) {
    const std::string ownMarker = platform::upperCase(markerName(till));
    for (const std::string& name : platform::listFolder(till.dataFolder, "DALMO.??@")) {
        if (platform::upperCase(name) == ownMarker) continue;
        const std::string path = till.dataFolder + name;
        if (!platform::deleteFile(path) && platform::fileExists(path)) return false;
    }
    return true;
}

}  // namespace

std::optional<int32_t> markedDayStart(std::string_view text, int32_t journalCount) {
    const std::string digits = platform::trim(text);
    if (digits.empty() || digits.size() > kMarkerDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto start = static_cast<int32_t>(std::stol(digits));
    if (start > journalCount) return std::nullopt;
    return start;
}

void markDayClosed(Till& till) {
    const auto base = static_cast<int32_t>(readTillPointers(till).baseLogRecord.roundedUnits());
    platform::File& journal = till.files.at(kJournalSlot);
    std::optional<LogRecord> logOut = readRecord<LogRecord>(journal, base);
    if (!logOut || logOut->type() != LogRecordType::SystemClosed || !ownRecord(till, *logOut)) {
        return;
    }
    logOut->keyRecordNumber = kDayClosedMark;
    writeRecord(journal, base, *logOut);
}

JournalDayStart dayStartFromJournal(const Till& till, const platform::File& journal) {
    JournalDayStart found;
    std::vector<char> bytes;
    for (int32_t last = recordCount(journal, LogRecord::kSize); last > 0;) {
        const int32_t first = std::max(1, last - kSearchBlock + 1);
        bytes.resize(static_cast<std::size_t>(last - first + 1) * LogRecord::kSize);
        journal.readAt(static_cast<int64_t>(first - 1) * LogRecord::kSize, bytes);
        for (int32_t n = last; n >= first; --n) {
            const auto at = static_cast<std::size_t>(n - first) * LogRecord::kSize;
            const auto record = platform::decodeRecord<LogRecord>(
                std::span<const char>(bytes).subspan(at, LogRecord::kSize));
            if (!ownRecord(till, record)) continue;
            if (record.type() == LogRecordType::SystemClosed &&
                record.keyRecordNumber == kDayClosedMark) {
                found.start = n;
                return found;
            }
            found.unsettled = found.unsettled || settledAtDayClose(record);
        }
        last = first - 1;
    }
    return found;
}

std::string markerName(const Till& till) {
    return "DALMO." + till.storeRecord.tillId.str() + "@";
}

void deleteTillMarker(Till& till) {
    deleteFileQuietly(till, till.dataFolder + markerName(till));
}

void writeTillMarker(Till& till) {
    try {
        const File journal = openJournal(till);
        const int32_t count = recordCount(journal, LogRecord::kSize);
        const std::string path = till.dataFolder + markerName(till);
        const std::optional<std::string> text = markerText(path);
        // The marker of the running day stays: a restart during the day keeps the day's start.
        if (text && markedDayStart(*text, count)) return;
        // A marker gone while the till has unsettled records, or one that names no day, would
        // keep those records out of every settlement: the day's start is found in the journal.
        const JournalDayStart found = dayStartFromJournal(till, journal);
        const bool repaired = text.has_value() || found.unsettled;
        // Written under another name and renamed over the marker once on the disk, so that a
        // till stopped halfway leaves no marker rather than an empty one, which would be kept
        // for the rest of the day.
        replaceTextFile(path, std::to_string(repaired ? found.start : count) + "\r\n");
        if (repaired) noteRepairedMarker(till, text, found.start);
    } catch (const FileError&) {
        showMessage(till, 127);
        till.files.closeAll();
        throw ProgramExit(1);
    }
}

bool checkOtherTillsStopped(Till& till) {
    if (!otherLockFilesFree(till) || !deleteOtherMarkers(till)) {
        showMessage(till, 155);
        return false;
    }
    return true;
}

}  // namespace core
