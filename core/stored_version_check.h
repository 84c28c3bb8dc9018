#pragma once
// The data version in record 1 of DALMO.000 decides which upgrade steps rewrite a data set, and
// anyone who can write the shared folder can change it. So the version is believed only when it
// is a version this program knows how to come from, and when the data set's files still bear the
// layout that version stored: a version the files contradict is damage, and the login stops
// before any step changes a file.

namespace core {

struct Till;

// The oldest data version the upgrade knows: every step is written for data of 4.0 and later.
inline constexpr float kOldestDataVersion = 4.0f;

// True when the stored version may drive the upgrade. Otherwise a box (title " VIRHETILANNE")
// names the version as damaged and why; the caller lets nobody in and writes nothing. Reads only
// the control record in memory and the lengths of the open item files.
bool storedVersionBelievable(Till& till);

}  // namespace core
