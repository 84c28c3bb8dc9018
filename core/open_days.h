#pragma once
// The open days of every till of the data set: the records a day close has still to settle. The
// purge must never reach into them, whichever till's they are.

#include <optional>
#include <string>

#include "core/till.h"
#include "platform/file.h"

namespace core {

struct OpenDayStart {
    double time = 0;     // the time of the day's first record
    std::string tillId;  // whose day it is
};

// The earliest start of a day not closed: of each till with a day marker in the data folder, the
// first record of that till after the marker's count that its close settles. nullopt when no
// till has such a record. A marker that names no day, or a record whose time cannot be (a damaged
// record), counts for no day: the till's next start repairs such a marker from the journal.
std::optional<OpenDayStart> earliestOpenDay(const Till& till, const platform::File& journal);

}  // namespace core
