#pragma once
// The journal DALMO.004: every event of every till appended as one 104-byte record. Records are
// in append order and their times never decrease, so the journal is in time order and can be
// searched by date. Backward chains run through it (an item's records, a customer's, a supplier's,
// a till's session events), each starting at a head number kept outside the journal.

#include <cstdint>

#include "core/log_record.h"
#include "core/till.h"

namespace core {

// Appends the record and returns its number, which also becomes the till's lastLogRecord. A record
// dated earlier than the journal's last one takes that one's time, in the caller's copy too.
// Called inside the write-mode bracket, which keeps DALMO.004 write-locked in its slot; outside it
// (the purge mark) the journal is write-locked for the append only, after waiting as the bracket
// does for a till that is writing (message 113 after five seconds), and left open shared.
int32_t appendLogRecord(Till& till, LogRecord& record);
int32_t appendLogTextRecord(Till& till, LogTextRecord& record);

// Number of the first record of the given whole day or later; record count + 1 when there is
// none. The last record read is left in till.logRecord.
int32_t findFirstLogRecordOfDate(Till& till, double day);

// Number of records of the journal open in its slot.
int32_t logRecordCount(const Till& till);

// After a purge: a mark copied from the till's latest session event (manageDataFiles mode 3).
void appendPurgeMark(Till& till);
// After a purge that emptied the card transaction files: series 1, 2, 3, 5, 6, 8 and the card
// batch range start again, and so do the till's pointers (manageDataFiles mode 2). Needs the
// write-mode bracket.
void resetCountersAfterPurge(Till& till);

}  // namespace core
