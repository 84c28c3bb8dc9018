#pragma once
// The till's day marker DALMO.<till>@ and the test that no other till is working on the data set.

#include <string>

#include "core/till.h"

namespace core {

// The marker's name, "DALMO." + the till id + "@"; it lies in the data folder.
std::string markerName(const Till& till);
// Deletes the marker, when there is one: the till's day is closed.
void deleteTillMarker(Till& till);
// Writes DALMO.<till>@ with the journal's record count unless the day's marker exists. The marker
// appears whole or not at all. A marker that cannot be written: message 127, the program ends.
void writeTillMarker(Till& till);
// True when no other till has its data files open; then the other tills' day markers are deleted.
bool checkOtherTillsStopped(Till& till);

}  // namespace core
