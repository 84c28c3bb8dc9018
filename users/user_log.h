#pragma once
// The user log: every start and end of a session at a till, and every change of the person working
// at it, as a journal record and a printed slip.
//
// STAND-IN until the user log is built: both procedures only record their calls in
// Till::standInCalls, with the write-mode depth. logUserChange records "logUserChange" with the
// DALMO.002 record number of the person logging in (till.users.loggedInUserRecord) as its detail;
// writeUserLogEvent records "writeUserLogEvent" with the record type and the user code of
// till.users.userLogRecord ("6 SYS"). No journal record is written, no slip printed and no person
// record restamped yet.

namespace core {
struct Till;
}  // namespace core

namespace users {

// Writes the events of a login that changes the person: called by the login check after the
// rights are applied, while loginCode and loggedInUserCode still hold the previous person and
// loggedInUserRecord already holds the new one.
void logUserChange(core::Till& till);

// Writes till.users.userLogRecord as it stands to the journal and prints its slip.
void writeUserLogEvent(core::Till& till);

}  // namespace users
