#pragma once
// The start-up check of the two sorted indexes. DALMO.001 (over the items of DALMO.002) and
// DALMO.006 (over the keys of DALMO.005) are rewritten in place by insertions that a power failure
// can cut short; the control record's update counter stays raised while one is under way, and far
// above 100 while a purge runs. Each login checks the indexes against their base files and the
// counter, and rebuilds both from the base files when anything is wrong.
//
// Before that, the data folder's mount: every promise between tills rests on the byte-range
// locks and the flushes reaching the other machines, which some network mounts do not carry.

#include <string>
#include <vector>

#include "platform/mount_table.h"

namespace core {

struct Till;

// Runs only on a till with a receipt printer port ("Portti" of section "Kuitit" not empty) and
// without "AvainTest" of section "Asiakas"; otherwise returns at once. Called outside the
// write-mode bracket, at the end of the login initialisation.
//
// The check itself writes nothing. An interrupted purge (update counter above 100 either way) is
// beyond repair: a message asks for the backups and the program ends. Any other damage, a raised
// counter, or an error while checking leads to the repair, which needs the four files to itself:
// while it cannot have them (another till holds one) or fails otherwise, the user is asked to
// close the other tills and try again, or to end the program, which then changes nothing more.
// The stored counter carries 7 from before the rebuild until the rebuilt indexes are on the disk,
// so a repair cut short is repaired again at the next start; the repair leaves the counter at 0.
// A data set without a whole control record ends the program like an interrupted purge. A repair
// over a damaged first record of a data file (core/first_records.h) is refused before anything is
// written: the damage is named and the program ends.
void checkDatabaseAtStart(Till& till);

// What keeps the mount from carrying the tills' byte-range locks or flushes between machines, a
// Finnish clause each; empty when nothing known does (a local disk; NFS without "nolock",
// "local_lock=all" or "local_lock=posix", mounted "hard"; SMB with the POSIX extensions and
// without "nobrl", "forcemand", "nostrictsync" or a cache that trusts itself). "local_lock=flock"
// keeps only flock() locks local, which the tills do not take.
std::vector<std::string> mountShortcomings(const platform::Mount& mount);

// The data folder's mount, looked at in the login and when a data path is saved: the mount that
// holds the real path of `folder` in the till's mount table (Till::mountTable). On a mount with
// shortcomings, false after a message naming them when another till uses the folder (a lock file
// or day marker there under an id not among `ownIds`): the locks that keep two tills' changes
// apart would hold on neither machine, so this till does not join. A till alone there is told and
// goes on; so is a till whose mount cannot be found out (the table or the folder unreadable).
// Each is told once for the folder and what was found, remembered in the user's state folder
// (platform/own_state_folder.h); a note that cannot be kept says so, and is told again.
bool dataFolderMountAccepted(Till& till, const std::string& folder,
                             const std::vector<std::string>& ownIds);

// Writes DALMO.001 anew from DALMO.002: one entry per item record, sorted by key. Needs slots 1
// and 2 open exclusively. Throws FirstRecordDamaged, writing nothing, when record 1 of DALMO.002 is
// no person's.
void rebuildItemIndex(Till& till);
// Gives every record of DALMO.005 its own number (cutting off a torn last record) and writes
// DALMO.006 anew as the same records sorted by key. Needs slots 5 and 7 open exclusively. Throws
// FirstRecordDamaged, writing nothing, when record 1 of DALMO.005 does not hold number 1 and a key.
void rebuildKeyIndex(Till& till);

}  // namespace core
