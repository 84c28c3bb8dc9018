#pragma once
// The upgrade of data stored by older versions of the program, run by the login initialisation
// inside its write-mode bracket right after the system records are read. Every step whose
// threshold (a 4-byte float, as the version is stored) lies above the stored version runs, oldest
// first; after each one its threshold is stored as the data version and record 1 of DALMO.000 is
// written, so a login stopped between two steps carries on from the next one. The card terms
// update of the payment cards sees the version the data set had when the upgrade began. At the
// end the program's version is stored.
//
// The whole upgrade belongs to the login's bracket: a till that dies half way leaves the data set
// as it was before the upgrade (the rollback journal takes back the journal records and the
// counters, the new item files are only renamed over the old at the commit), so no step is ever
// found half done.

namespace core {

struct Till;

// The version a data set is stored with by this program.
inline constexpr float kCurrentDataVersion = 6.105f;

// False when the stored version is not believed (see storedVersionBelievable): nothing is
// changed. False too when a step could not be done because a shipped table is missing from the
// program folder (named in a box): the steps before it are stored, the login is refused, and the
// next login goes on from that step. A data set whose item files another till holds open ends the
// program (see convertItemRecordLength).
bool upgradeData(Till& till);

}  // namespace core
