#pragma once
// A log-out that ended its till's day, written over in one field (its type letter, its user, its
// mark, an amount, a link): every other field still has the close's shape, so that the record
// keeps telling where that day ended, and the day stays closed. A record is read so only at the
// place of the till's session events, which its next one names (core/till_marker.h).

#include <cstdint>
#include <optional>

#include "core/log_record.h"

namespace core {

// Whether record `number`, which is no sound day-closed mark, differs from one in a single field
// at most and still shows the mark: the attribute 1, or a day's start (extra) before it. An
// unmarked log-out (both 0) never passes, nor a record with two fields of other kinds.
bool hasDayClosedMarkRemains(const LogRecord& record, int32_t number);
// Whether a record that reads as a day-closed mark also fits its place: its session link and the
// day's start it recorded name records before it. One that does not was written over in that
// field, and still ends its day.
bool dayClosedMarkFitsItsPlace(const LogRecord& record, int32_t number);
// The day's start such a record recorded; nullopt when that field is the one written over.
std::optional<int32_t> remainingClosedDayStart(const LogRecord& record, int32_t number);

}  // namespace core
