#include "core/till_marker.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/damaged_data_file.h"
#include "core/day_closed_mark_remains.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/log_record_shape.h"
#include "core/messages.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/record_reader.h"
#include "core/text_lines.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/system_error_text.h"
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
bool settledAtDayClose(char type) {
    return LogRecord::carriesAmounts(type) ||
           type == static_cast<char>(LogRecordType::SaleLineText);
}

// The marker's first line; nullopt when there is no marker.
std::optional<std::string> markerText(const std::string& path) {
    if (!platform::fileExists(path)) return std::nullopt;
    const std::string bytes = File::openSharedRead(path).readAll();
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

// Why a marker was not believed.
enum class MarkerFault { missing, damaged, closedDay, pastUnsettled };

// Where the day begins, and why: after the till's last close, named by its record; a close whose
// mark was written over is named as such.
std::string dayStartReason(const JournalDayStart& found) {
    if (found.start == 0) return "tapahtumatiedoston alusta";
    return "kassan edellisen päivän lopetuksen (tapahtuma "_w + std::to_string(found.start) +
           (found.damagedMark ? ", jonka päivän lopetuksen merkintä on vioittunut"_w : "") +
           ") jälkeisestä tapahtumasta"_w;
}

void noteRepairedMarker(Till& till, MarkerFault fault, const std::optional<std::string>& text,
                        const JournalDayStart& found) {
    const int32_t start = found.start;
    std::string was;
    switch (fault) {
        case MarkerFault::missing:
            was = "puuttui, vaikka kassalla on päättämättömiä tapahtumia"_w;
            break;
        case MarkerFault::damaged:
            was = "oli virheellinen (\"" + text.value_or("") + "\")";
            break;
        case MarkerFault::closedDay:
            was = "osoitti jo päätettyyn päivään (\""_w + text.value_or("") + "\")";
            break;
        case MarkerFault::pastUnsettled:
            was =
                "osoitti kassan päättämättömien tapahtumien ohi (\""_w + text.value_or("") + "\")";
            break;
    }
    const std::string from = dayStartReason(found);
    till.boxes.show("Kassan päivän alkukohdan merkintä "_w + markerName(till) + " " + was +
                        ". Merkintä korjattiin kassan tapahtumista: kassan päivä alkaa "_w +
                        "tapahtumasta " + std::to_string(start + 1) + ", " + from +
                        ". Seuraava päivän lopetus tilittää kaikki päättämättömät "_w +
                        "tapahtumat.",
                    ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS");
}

// The till whose lock file or marker the name is: its two characters before the last.
std::string tillOfName(const std::string& name) {
    return platform::mid(name, 7, 2);
}

// What stopped the check: nothing, another till at work (message 155), or the user's message.
struct StopCause {
    bool stopped = false;
    std::string told;  // empty for message 155
};

// A lock file that cannot even be opened (a link, a file with a second name, a folder's rights)
// tells nothing of its till: never taken as a till at work, whose message would send the user to
// close a till that may not exist, nor as a stopped one. Named, with what to do.
StopCause unprobedLockFile(const std::string& name, const FileError& error) {
    const std::string tillId = tillOfName(name);
    return {true, "Kassan "_w + tillId + " lukitustiedostosta ei voitu todeta, onko kassa " +
                      tillId + " käynnissä: "_w + error.what() +
                      ".\r\nVanhoja tietoja ei poistettu. Varmista, että kassa "_w + tillId +
                      " on suljettu, siirrä tiedosto "_w + name +
                      " pois tietokansiosta ja tallenna sivu uudelleen."_w};
}

// A till with its data files open holds its lock file exclusively, so opening it fails. The own
// lock file is known by the last three characters of its name ("01H" for till 01).
StopCause otherLockFilesFree(const Till& till) {
    const std::string ownLock = platform::upperCase(till.storeRecord.tillId.str() + "H");
    for (const std::string& name : platform::listFolder(till.dataFolder, "dalmo.??H")) {
        if (platform::upperCase(platform::right(name, 3)) == ownLock) continue;
        try {
            File::open(till.dataFolder + name, platform::Access::ReadWrite,
                       platform::Share::DenyNone);
        } catch (const FileError& error) {
            // Deleted since the listing: that till is not running either.
            if (error.failure().kind == platform::OpenFailure::Kind::Missing) continue;
            if (error.isSharingConflict()) return {true, {}};
            return unprobedLockFile(name, error);
        }
    }
    return {};
}

// Markers met before a failure stay deleted; the purge does not start anyway.
StopCause deleteOtherMarkers(const Till& till) {
    const std::string ownMarker = platform::upperCase(markerName(till));
    for (const std::string& name : platform::listFolder(till.dataFolder, "DALMO.??@")) {
        if (platform::upperCase(name) == ownMarker) continue;
        const std::string path = till.dataFolder + name;
        if (platform::deleteFile(path)) continue;
        const int error = errno;
        if (!platform::fileExists(path)) continue;
        return {true, "Kassan "_w + tillOfName(name) + " päivämerkintä on yhä paikallaan. "_w +
                          platform::systemErrorText(error, platform::FileStep::Delete, path) +
                          ".\r\nVanhoja tietoja ei poistettu. Tarkista tietokansion oikeudet "
                          "ja tallenna sivu uudelleen."_w};
    }
    return {};
}

// The session event before record `number` that the till's event names; 0 for none.
int32_t previousSessionEvent(const LogRecord& event, int32_t number) {
    const int32_t previous = linkedRecord(event.productChainLink);
    return previous >= 1 && previous < number ? previous : 0;
}

// The first of the till's session events at or below record `top`, found back along their chain
// from the till's pointer; 0 when the chain breaks first or the pointer is not at hand.
int32_t sessionEventAtOrBelow(const Till& till, const File& journal, int32_t top) {
    if (!hasTillId(till) || !till.files.isOpen(kTillLockSlot)) return 0;
    const std::optional<TillPointerRecord> pointers =
        readRecord<TillPointerRecord>(till.files.at(kTillLockSlot), 1);
    if (!pointers) return 0;
    const int64_t raw = pointers->baseLogRecord.raw();
    if (raw < platform::Currency::kScale || raw % platform::Currency::kScale != 0 ||
        raw / platform::Currency::kScale > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    auto number = static_cast<int32_t>(raw / platform::Currency::kScale);
    while (number > top) {
        const std::optional<LogRecord> event = readRecord<LogRecord>(journal, number);
        if (!event || !ownRecord(till, *event)) return 0;
        if (!isSessionEventShape(*event) && !hasDayClosedMarkRemains(*event, number)) return 0;
        number = previousSessionEvent(*event, number);
    }
    return number;
}

// Whether the journal up to the marker's start (`before`) shows records of this till that no close
// has settled: a marker written over with a number that reads well (the journal's count) would
// keep them out of every settlement, and the day then starts after that close. False when the
// journal agrees below the marker, or shows no close of this till at all to measure by (a journal
// kept before closes were marked, whose whole history would otherwise be settled again).
bool unsettledBeforeMarker(const JournalDayStart& before) {
    return before.unsettled && before.start != 0;
}

// A close whose mark was written over, believed where it ends the day before the marker's: the
// user is told which record decides that the day it closed stays closed.
void noteDamagedMarkBelieved(Till& till, int32_t mark, int32_t start) {
    till.boxes.show("Kassan tapahtuma "_w + std::to_string(mark) +
                        " on vioittunut, mutta sen muut tiedot ovat kassan päivän päättäneen "
                        "uloskirjautumisen: päivää, jonka se päätti, ei tilitetä uudelleen. "
                        "Kassan päivä alkaa tapahtumasta "_w +
                        std::to_string(start + 1) + ".",
                    ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS");
}

// The log-out that ends the day at record `dayEnd`: the till's last session event up to it, when
// that is a log-out; otherwise its first session event after it, when that is a log-out with no
// record of the till between the day's end and it that a close settles (the till closed again
// after a close that found no log-out of its own). nullopt when neither is.
std::optional<int32_t> dayLogOut(Till& till, const File& journal, int32_t dayEnd) {
    // The till's session events chain backwards from its pointer.
    auto number = static_cast<int32_t>(readTillPointers(till).baseLogRecord.roundedUnits());
    std::optional<LogRecord> event = readRecord<LogRecord>(journal, number);
    std::optional<int32_t> firstAfter;
    while (event && number > dayEnd && ownRecord(till, *event)) {
        firstAfter = number;
        const int32_t previous = linkedRecord(event->productChainLink);
        if (previous <= 1 || previous >= number) {
            event.reset();
            break;
        }
        number = previous;
        event = readRecord<LogRecord>(journal, number);
    }
    const auto isOwnLogOut = [&](int32_t n) {
        const std::optional<LogRecord> record = readRecord<LogRecord>(journal, n);
        return record && ownRecord(till, *record) && isLogOutShape(*record);
    };
    if (event && number <= dayEnd && isOwnLogOut(number)) return number;
    if (firstAfter && isOwnLogOut(*firstAfter) &&
        !dayStartFromJournal(till, journal, dayEnd, *firstAfter - 1).unsettled) {
        return firstAfter;
    }
    return std::nullopt;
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

bool marksDayClosed(const LogRecord& record) {
    if (!isLogOutShape(record)) return false;
    return record.attribute == kDayClosedMark || record.keyRecordNumber == kOldDayClosedMark;
}

bool markDayClosed(Till& till, int32_t dayEnd) {
    platform::File& journal = till.files.at(kJournalSlot);
    const std::optional<int32_t> number = dayLogOut(till, journal, dayEnd);
    if (!number) return false;
    LogRecord logOut = *readRecord<LogRecord>(journal, *number);
    const std::optional<std::string> text = markerText(till.dataFolder + markerName(till));
    const std::optional<int32_t> marked =
        text ? markedDayStart(*text, recordCount(journal, LogRecord::kSize)) : std::nullopt;
    logOut.attribute = kDayClosedMark;
    logOut.keyRecordNumber = 0;
    logOut.extra = marked && *marked < *number
                       ? *marked
                       : dayStartFromJournal(till, journal, 0, *number - 1).start;
    writeRecord(journal, *number, logOut);
    return true;
}

JournalDayStart dayStartFromJournal(const Till& till, const platform::File& journal, int32_t above,
                                    int32_t upTo) {
    JournalDayStart found;
    std::vector<char> bytes;
    const int32_t top = std::min(recordCount(journal, LogRecord::kSize), upTo);
    // The till's session event that the chain names next, going down.
    int32_t chained = sessionEventAtOrBelow(till, journal, top);
    for (int32_t last = top; last > above;) {
        const int32_t first = std::max(above + 1, last - kSearchBlock + 1);
        bytes.resize(static_cast<std::size_t>(last - first + 1) * LogRecord::kSize);
        journal.readAt(static_cast<int64_t>(first - 1) * LogRecord::kSize, bytes);
        for (int32_t n = last; n >= first; --n) {
            const auto at = static_cast<std::size_t>(n - first) * LogRecord::kSize;
            // Only a log-out, or a session event's place, marks a close, and only a kind the
            // close settles makes the day unsettled (once is enough): any other record is passed
            // without decoding it.
            const char type = bytes[at];
            const bool logOut = type == static_cast<char>(LogRecordType::SystemClosed);
            const bool sessionPlace = n == chained;
            if (!logOut && !sessionPlace && (found.unsettled || !settledAtDayClose(type))) continue;
            const auto record = platform::decodeRecord<LogRecord>(
                std::span<const char>(bytes).subspan(at, LogRecord::kSize));
            if (!ownRecord(till, record)) continue;
            if (marksDayClosed(record)) {
                found.start = n;
                found.damagedMark = !dayClosedMarkFitsItsPlace(record, n);
                found.closedDayStart = record.keyRecordNumber == kOldDayClosedMark
                                           ? -1
                                           : remainingClosedDayStart(record, n).value_or(-1);
                return found;
            }
            if (sessionPlace) {
                if (hasDayClosedMarkRemains(record, n)) {
                    found.start = n;
                    found.closedDayStart = remainingClosedDayStart(record, n).value_or(-1);
                    found.damagedMark = true;
                    return found;
                }
                chained = isSessionEventShape(record) ? previousSessionEvent(record, n) : 0;
            }
            found.unsettled = found.unsettled || settledAtDayClose(type);
        }
        last = first - 1;
    }
    return found;
}

bool dayHasNothingToSettle(const Till& till, int32_t dayStart) {
    const File journal = openJournal(till);
    const JournalDayStart before = dayStartFromJournal(till, journal, 0, dayStart);
    if (before.start == 0 || before.unsettled) return false;
    RecordReader<LogRecord> reader(journal, dayStart + 1, recordCount(journal, LogRecord::kSize));
    std::span<const char> bytes;
    int32_t number = 0;
    while (reader.nextStored(bytes, number)) {
        if (settledAtDayClose(bytes[0])) return false;
    }
    return true;
}

std::optional<int32_t> dayStartAgreedByJournal(Till& till, int32_t marked) {
    const File& journal = till.files.at(kJournalSlot);
    JournalDayStart found = dayStartFromJournal(till, journal, marked);
    MarkerFault fault = MarkerFault::closedDay;
    if (found.start == 0) {
        found = dayStartFromJournal(till, journal, 0, marked);
        if (!unsettledBeforeMarker(found)) {
            // The day the damaged mark closed is never settled again, but the user hears of it.
            if (found.damagedMark) noteDamagedMarkBelieved(till, found.start, marked);
            return marked;
        }
        fault = MarkerFault::pastUnsettled;
    }
    try {
        replaceTextFile(till, till.dataFolder + markerName(till),
                        std::to_string(found.start) + "\r\n");
    } catch (const FileError&) {
        return std::nullopt;
    }
    noteRepairedMarker(till, fault, std::to_string(marked), found);
    return found.start;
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
        // Anyone may lay a folder or a link at the marker's name: it is set aside and named, and
        // the marker made anew from the journal, as for a marker gone.
        try {
            setAsideUnlessPlainFile(path,
                                    "Kassan päivämerkintä tehdään uudelleen kassan "
                                    "tapahtumista."_w);
        } catch (const DamagedDataFile& damaged) {
            tellDamagedDataFile(till, damaged);
        }
        const std::optional<std::string> text = markerText(path);
        if (const std::optional<int32_t> marked =
                text ? markedDayStart(*text, count) : std::nullopt) {
            // The marker of the running day stays, so that a restart during the day keeps the
            // day's start; but a close of this till after it means that day is settled, unless it
            // is the close of that very day, stopped before it removed the marker, which the
            // next close finishes from its plan.
            const JournalDayStart later = dayStartFromJournal(till, journal, *marked);
            if (later.start != 0 && later.closedDayStart != *marked) {
                replaceTextFile(till, path, std::to_string(later.start) + "\r\n");
                noteRepairedMarker(till, MarkerFault::closedDay, text, later);
                return;
            }
            // Believed only when the journal agrees below it too.
            if (later.start != 0) return;
            const JournalDayStart earlier = dayStartFromJournal(till, journal, 0, *marked);
            if (unsettledBeforeMarker(earlier)) {
                replaceTextFile(till, path, std::to_string(earlier.start) + "\r\n");
                noteRepairedMarker(till, MarkerFault::pastUnsettled, text, earlier);
            }
            return;
        }
        // A marker gone while the till has unsettled records, or one that names no day, would
        // keep those records out of every settlement: the day's start is found in the journal.
        const JournalDayStart found = dayStartFromJournal(till, journal);
        const bool repaired = text.has_value() || found.unsettled;
        // Written under another name and renamed over the marker once on the disk, so that a
        // till stopped halfway leaves no marker rather than an empty one, which would be kept
        // for the rest of the day.
        replaceTextFile(till, path, std::to_string(repaired ? found.start : count) + "\r\n");
        if (repaired) {
            noteRepairedMarker(till, text ? MarkerFault::damaged : MarkerFault::missing, text,
                               found);
        }
    } catch (const FileError&) {
        showMessage(till, Message::dayMarkNotWritten);
        till.files.closeAll();
        throw ProgramExit(1);
    }
}

bool checkOtherTillsStopped(Till& till) {
    StopCause cause = otherLockFilesFree(till);
    if (!cause.stopped) cause = deleteOtherMarkers(till);
    if (!cause.stopped) return true;
    if (cause.told.empty()) {
        showMessage(till, Message::otherTillsOpen);
    } else {
        till.boxes.show(cause.told, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    return false;
}

}  // namespace core
