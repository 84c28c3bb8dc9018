#pragma once
// The event log report (7): the till's system and shift events of the period with the person who
// caused each, the number of events and the working time of the shifts.
//
// A shift runs from the system opened or the till taken over to the till handed over, the system
// closed or switched off; a shift open at the start of the period counts from the midnight of the
// first event's day, one still open at the end up to the moment the report started. Events of
// other tills are counted but neither listed nor timed.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}

namespace reports::engine {

// Appends the events and the summary to the open report text; nothing for an empty selection,
// nothing more when the user cancelled on the way.
void runEventLog(core::Till& till);

// The working time of `seconds` as hours (at least two digits), minutes and seconds: "26:03:04".
std::string workingTimeText(int64_t seconds);

}  // namespace reports::engine
