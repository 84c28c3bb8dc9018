#pragma once
// The open days of every till of the data set: the records a day close has still to settle. The
// purge must never reach into them, whichever till's they are, marker or not.

#include <optional>
#include <string>

#include "core/till.h"
#include "platform/file.h"

namespace core {

struct OpenDayStart {
    double time = 0;     // the time of the day's first record
    std::string tillId;  // whose day it is
};

// The earliest start of a day not closed: of each till of the data set that has records its next
// close settles (sales, payments, goods and the sale lines' texts), the first of them, or for
// another till its login before them. That close begins where the till's day marker says when
// the journal agrees (no close of the till after the marker, no record of the till left
// unsettled between its last close and the marker), and otherwise, as with no marker or a
// damaged one, after the till's last close marked in the journal (or at the journal's start);
// so the purge keeps what the till's next start and close take from the journal. Only the tills
// of the data set have days (core/data_set_tills.h): a sale record of any other till id was
// written over, and the closes name it as damaged. A record whose time cannot be counts for no
// day. nullopt when no till has an open day.
std::optional<OpenDayStart> earliestOpenDay(const Till& till, const platform::File& journal);

}  // namespace core
