#pragma once
// The start-up check of the two sorted indexes. DALMO.001 (over the items of DALMO.002) and
// DALMO.006 (over the keys of DALMO.005) are rewritten in place by insertions that a power failure
// can cut short; the control record's update counter stays raised while one is under way, and far
// above 100 while a purge runs. Each login checks the indexes against their base files and the
// counter, and rebuilds both from the base files when anything is wrong.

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

// Writes DALMO.001 anew from DALMO.002: one entry per item record, sorted by key. Needs slots 1
// and 2 open exclusively. Throws FirstRecordDamaged, writing nothing, when record 1 of DALMO.002 is
// no person's.
void rebuildItemIndex(Till& till);
// Gives every record of DALMO.005 its own number (cutting off a torn last record) and writes
// DALMO.006 anew as the same records sorted by key. Needs slots 5 and 7 open exclusively. Throws
// FirstRecordDamaged, writing nothing, when record 1 of DALMO.005 does not hold number 1 and a key.
void rebuildKeyIndex(Till& till);

}  // namespace core
