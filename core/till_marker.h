#pragma once
// The till's day marker DALMO.<till>@ and the test that no other till is working on the data set.

#include "core/till.h"

namespace core {

// Writes DALMO.<till>@ with the journal's record count unless the day's marker exists. The marker
// appears whole or not at all. A marker that cannot be written: message 127, the program ends.
void writeTillMarker(Till& till);
// True when no other till has its data files open; then the other tills' day markers are deleted.
bool checkOtherTillsStopped(Till& till);

}  // namespace core
