#pragma once
// The journal DALMO.004: every event of every till appended as one 104-byte record. Records are
// in append order and their times never decrease, so the journal is in time order and can be
// searched by date. Backward chains run through it (an item's records, a customer's, a supplier's,
// a till's session events), each starting at a head number kept outside the journal.

#include <cstdint>
#include <string_view>

#include "core/log_record.h"
#include "core/till.h"

namespace core {

// The till's pointer record (record 1 of its lock file DALMO.<till>H, open in its slot), read into
// Till::tillPointers; a lock file still empty leaves the memory copy's values, and a pointer that
// no record number can be (not a whole number from 0 up to the largest record number) reads as 0,
// which leads to no record. Without a till id only the memory copy is read and written.
TillPointerRecord readTillPointers(Till& till);
void writeTillPointers(Till& till, const TillPointerRecord& pointers);

// Appends the record and returns its number, which also becomes the till's lastLogRecord. A record
// dated earlier than the journal's last one takes that one's time, in the caller's copy too,
// unless that time cannot be (core::isPossibleTime at the till's clock).
// Called inside the write-mode bracket, which keeps DALMO.004 write-locked in its slot; outside it
// (the purge mark) the journal is write-locked for the append only, after waiting as the bracket
// does for a till that is writing (message 113 after five seconds), and left open shared.
int32_t appendLogRecord(Till& till, LogRecord& record);
int32_t appendLogTextRecord(Till& till, LogTextRecord& record);

// A register event of an item (a product's "P" or "V", a person's "0", "1" or "2"), appended:
// voucher "000000", line "000", the acting seller at this till and store, the item's key, linked
// to the item's previous event (0: none); every other field zero or blank. Returns its number.
int32_t appendItemEvent(Till& till, LogRecordType type, std::string_view itemKey,
                        int32_t previousEvent, double time);

// Number of the first record of the given whole day or later; record count + 1 when there is
// none.
int32_t findFirstLogRecordOfDate(Till& till, double day);

// Number of records of the journal open in its slot.
int32_t logRecordCount(const Till& till);
// The same for a pass that counts or sums the journal outside a bracket: only as far as the last
// committed bracket left it, so that a voucher another till is writing is never met without its
// closing record. Inside this till's own bracket all of it.
int32_t committedLogRecordCount(const Till& till);

// After a purge: a mark copied from the till's latest session event (manageDataFiles mode 3).
void appendPurgeMark(Till& till);
// After a purge that emptied the card transaction files: series 1, 2, 3, 5, 6, 8 and the card
// batch range start again, and so do the till's pointers (manageDataFiles mode 2). Needs the
// write-mode bracket.
void resetCountersAfterPurge(Till& till);
// The control record's part of that reset, made at `now`.
void resetSeriesAfterPurge(ControlRecord& control, double now);

}  // namespace core
