#pragma once
// DALMO.013 as a file: appending a card transaction record inside the write bracket, and
// reading back what one card paid since a record number.

#include <cstdint>
#include <string>
#include <string_view>

#include "cards/card_transaction_record.h"
#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

// Card settlement is in use: the settlement bank of the bank settings reads as a number other
// than 0 (a blank code, "00" or one that begins with no digit is off).
bool cardRecordsKept(const core::Till& till);

std::string cardTransactionPath(const core::Till& till);

// Appends the record under the writer lock (the caller holds the bracket, whose rollback takes
// it back): its number is the count of whole records plus 1, so that a torn tail left by an
// older program is written over. Returns the number. Throws platform::FileError.
int32_t appendCardTransactionRecord(core::Till& till, const CardTransactionRecord& record);

// What the card (in record form) paid from record `first` to the end: purchases and cash
// withdrawals add, refunds and reversals subtract, whatever the record kind. A missing file holds
// nothing. Throws platform::FileError when the file cannot be read.
platform::Currency cardNetSince(const std::string& path, int32_t first,
                                std::string_view cardNumber);

}  // namespace cards
