#pragma once
// The till's day marker DALMO.<till>@ and the test that no other till is working on the data set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The log-out "6" that ends a till's day carries this in its keyRecordNumber, which every other
// session event has 0: the journal itself then tells where the till's next day begins.
inline constexpr int32_t kDayClosedMark = -1;
// Marks the till's latest session event, when it is the till's log-out, as the end of its day.
// Called inside the bracket, as the day close (or the close of a till that never closes its day)
// is about to remove the marker.
void markDayClosed(Till& till);
// Where the till's day began by the journal: the number of the till's latest marked log-out, or
// 0 when it has none. `unsettled` tells whether the till has recorded sales, payments or goods
// after it.
struct JournalDayStart {
    int32_t start = 0;
    bool unsettled = false;
};
JournalDayStart dayStartFromJournal(const Till& till, const platform::File& journal);

// Writes DALMO.<till>@ with the journal's record count unless the day's marker exists. A marker
// that is damaged, or missing while the till has recorded sales since its last day close, is
// written anew with the day's start taken from the journal, and a " HUOMAUTUS" names that record,
// so that the next day close settles the whole unsettled stretch. The marker appears whole or not
// at all. A marker that cannot be read or written: message 127, the program ends.
void writeTillMarker(Till& till);
// True when no other till has its data files open; then the other tills' day markers are deleted.
bool checkOtherTillsStopped(Till& till);

}  // namespace core
