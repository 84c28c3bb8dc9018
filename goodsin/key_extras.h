#pragma once
// The supplier state file DALMO.018 (goodsin/key_extra_record.h): record n belongs to key n of
// DALMO.005. Keys get their records only when the supplier state dialog next opens, so a reader
// finds no record for a key created since; a torn last record is not counted.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/till.h"
#include "goodsin/key_extra_record.h"
#include "platform/file.h"

namespace goodsin {

// The day (whole part of the event time) of the oldest record of a journal chain that starts at
// `link` and goes on through the absolute values of LogRecord::extra; nullopt when the chain holds
// no record. A link past the journal ends the walk, and so does a walk of as many steps as the
// journal has records, so that a chain damaged into a loop cannot hold the till.
std::optional<int32_t> oldestChainDay(const platform::File& journal, int32_t link);

// Appends a record for every key that has none yet, in ascending key order, in one write bracket:
// state "0", amounts 0, invoice blank, createdDay the day of the key's oldest journal event, or of
// journal record 1 when it has none. A torn last record is written over; a file with more records
// than there are keys gets nothing.
void topUpKeyExtras(core::Till& till);

// Record n as stored now; nullopt when the file does not hold it whole.
std::optional<KeyExtraRecord> readKeyExtra(const core::Till& till, int32_t keyRecordNumber);

// Reads record n afresh inside a write bracket of its own, lets `change` change it and writes it
// back, so that a till never writes back a record another till changed after it was read. A key
// without a record yet has the file topped up first.
void changeKeyExtra(core::Till& till, int32_t keyRecordNumber,
                    const std::function<void(KeyExtraRecord&)>& change);

}  // namespace goodsin
