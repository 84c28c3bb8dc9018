#pragma once
// The till's day marker DALMO.<till>@ and the test that no other till is working on the data set.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/log_record.h"
#include "core/till.h"
#include "platform/file.h"

namespace core {

// The marker's name, "DALMO." + the till id + "@"; it lies in the data folder.
std::string markerName(const Till& till);
// Deletes the marker, when there is one: the till's day is closed.
void deleteTillMarker(Till& till);
// The day's start that a marker's text names: a whole number of at most nine digits, blanks
// around it allowed, from 0 to the journal's count. nullopt for anything else (a damaged marker).
std::optional<int32_t> markedDayStart(std::string_view text, int32_t journalCount);

// The log-out "6" that ends a till's day carries the mark in its attribute, which the other
// session events have 0, and the day's start (the marker's count when the day was closed) in its
// extra: the journal itself then tells where the till's next day begins, and which day a close
// ended. Neither field has another use in a session event.
inline constexpr int16_t kDayClosedMark = 1;
// Data sets written before kept the mark in keyRecordNumber, which names a key; such a log-out
// still ends its day, the day's start unknown.
inline constexpr int32_t kOldDayClosedMark = -1;
// Whether a record is a log-out that ended its till's day, by either mark: a log-out in every
// field the user log writes for it (core/log_record_shape.h). A record of another kind whose
// type letter became "6" keeps its money, links or key, and is never a day's end.
bool marksDayClosed(const LogRecord& record);
// Marks the till's last session event up to record `dayEnd`, when it is the till's log-out, as
// the end of the day that the marker names (or, without a readable marker, of the day the journal
// shows). Called inside the bracket, as the day close (or the close of a till that never closes
// its day) is about to remove the marker; a repeated close names the end of the day it finishes,
// so that its own log-out, after which the next day has begun, stays unmarked. A day with no
// log-out of its own (nobody was logged in) takes the till's first log-out after it, when the
// till recorded nothing a close settles in between. False when the day has no log-out to mark:
// the marker must then stay, for the journal cannot tell where the next day begins.
bool markDayClosed(Till& till, int32_t dayEnd = std::numeric_limits<int32_t>::max());
// The till's latest marked log-out after record `above`, up to record `upTo`: its number (`start`,
// 0 when there is none) and the day's start it recorded (-1 when unknown). `unsettled` tells
// whether the till has recorded sales, payments or goods after it. A mark written over in one
// field still ends its day when it stands where the till's session events place it, its next
// session event (or the till's pointer) naming it (core/day_closed_mark_remains.h): then
// `damagedMark`, which the user is told of wherever it decides the day's start.
struct JournalDayStart {
    int32_t start = 0;
    bool unsettled = false;
    int32_t closedDayStart = -1;
    bool damagedMark = false;
};
JournalDayStart dayStartFromJournal(const Till& till, const platform::File& journal,
                                    int32_t above = 0,
                                    int32_t upTo = std::numeric_limits<int32_t>::max());
// Whether the day begun at journal record `dayStart` has nothing for a day close to settle: the
// journal shows a close of this till at or before it with nothing of the till unsettled between,
// and no record after it, of any till, is of a kind a close settles. A close of such a day finds
// its day closed already.
bool dayHasNothingToSettle(const Till& till, int32_t dayStart);
// The day close's check of the day's start the marker names: a close of this till marked in the
// journal after it means that day is settled already, and the close begins after that close; the
// marker is then repaired and the user told as at the start. So is a marker that names a start
// past records of this till that no close has settled since its last marked close (the journal
// must agree on both sides of it). The start to settle from; nullopt when the marker cannot be
// repaired.
std::optional<int32_t> dayStartAgreedByJournal(Till& till, int32_t marked);

// Writes DALMO.<till>@ with the journal's record count unless the day's marker exists. A marker
// that is damaged, missing while the till has recorded sales since its last day close, or naming
// a start at or before a day close of this till that the journal shows (but the close of that
// very day, which the day close finishes from its plan), or past records of this till that no close
// has settled since its last marked close, is written anew with the day's start taken
// from the journal, and a " HUOMAUTUS" names that record, so that the next day close settles the
// whole unsettled stretch. The marker appears whole or not at all. A marker that cannot be read or
// written: message 127, the program ends.
void writeTillMarker(Till& till);
// True when no other till has its data files open; then the other tills' day markers are deleted.
// False, the user told, when one has (message 155), or when a lock file cannot be probed (a link,
// a second name) or a marker cannot be deleted: then the box names the file and what to do.
bool checkOtherTillsStopped(Till& till);

}  // namespace core
