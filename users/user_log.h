#pragma once
// The user log: every start and end of a session at a till, and every change of the person working
// at it, as a journal record and a printed "KÄYTTÄJÄLOKI" slip. The till's session events chain
// backwards through their productChainLink, from the head kept as baseLogRecord in the till's
// pointer record.
//
// The events ("3" to "7" of core::LogRecordType) are composed in the login window's own journal
// record, till.users.userLogRecord, and their slips in its hidden list hlolista, which the print
// of kind 4 takes (document code "KL", printed when the receipt settings ask for user-log slips).

#include "core/log_record.h"

namespace core {
struct Till;
}  // namespace core

namespace users {

// Writes the events of a login that changes the person: called by the login check after the
// rights are applied, while loginCode and loggedInUserCode still hold the previous person and
// loggedInUserRecord already holds the new one. Runs in a write-mode bracket of its own.
//
// Nobody logged in: a till pointer record still missing is written as 1 and 1; below 3 the header
// keys of the key register are made sure of; a previous session whose last event is "3", "4" or
// "5" gets "7" (ended by switching the machine off) first; with card settlement in use and no
// unsent batch file in the data folder the last batch's summary DALMO.015 is moved to DALMO.P15;
// then "3". A person logged in: "5" for the person handing over, then "4" for the one taking
// over, at one time.
void logUserChange(core::Till& till);

// With card settlement in use, tells of an unsent batch file in the data folder. Only informs:
// the first login calls it before the log's bracket, so that the other tills are not kept
// waiting on the answer.
void tellUnsentCardBatch(core::Till& till);

// Writes till.users.userLogRecord as it stands to the journal and prints its slip: the person it
// names restamped, the receipt end text rebuilt, the slip composed before the append (its time
// is the event's as composed, though the append may move the record's time forward), the record
// chained to the till's previous session event and made the new head.
void writeUserLogEvent(core::Till& till);

// Adds the event's slip text to the slip, and for "3" the lines of DALMO.YVI of the data folder
// after its first, deleting the file. Other types add nothing.
void addUserLogEventText(core::Till& till, core::LogRecordType type);

}  // namespace users
