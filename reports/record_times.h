#pragma once
// Which records of a stretch of the journal have a time that was written over. The journal's
// times never decrease, so each till's records are in time order; but one record's time never
// judges the others: a record is out of step only when its time leaves the order that its
// neighbours of the same till keep with each other (or cannot be at all), so that a record moved
// forward names itself, not every record after it.

#include <cstdint>
#include <set>

#include "platform/file.h"

namespace reports {

// The numbers of the records `first` to `last` whose time is out of step; the record before
// `first` is read as a neighbour only. `now` bounds a possible time (core::isPossibleTime).
std::set<int32_t> recordsOutOfStep(const platform::File& journal, int32_t first, int32_t last,
                                   double now);

}  // namespace reports
