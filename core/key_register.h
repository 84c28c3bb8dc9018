#pragma once
// The key register: DALMO.005 holds the key records in the order they were created, so a key's
// number never changes and other records can store it; DALMO.006 holds a copy of every record
// sorted by key for binary search. Every writer of a key field writes both copies.
//
// The key found or created last is left in till.keyRecord, its number in DALMO.005 in
// till.lastKeyRecordNumber and its position in DALMO.006 in till.lastKeyIndexPosition.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/key_record.h"
#include "core/till.h"
#include "customers/key_info_record.h"

namespace core {

// Position of the key (padded or cut to 26 characters) in DALMO.006, the record left in
// till.keyProbe; -p when absent, p being where it would be inserted. A one-letter key is searched
// as it stands.
int32_t findKeyIndexPosition(Till& till, std::string_view key);

// DALMO.005 number of the key, created when absent. Trailing blanks are dropped, a one-letter key
// becomes its header key ("A" -> "A*"), an empty one "**". Creating takes a write-mode bracket of
// its own, so two tills creating one key at the same moment create it once.
int32_t findOrCreateKeyRecord(Till& till, std::string_view key);

// The name of key record n of DALMO.005: the key after its type letter without trailing blanks
// ("*" for a header key). Empty for a number below 1 or one the register does not hold.
std::string keyName(const Till& till, int32_t keyRecordNumber);
// The first line of the address block of key record n in DALMO.014 (the party's name, up to the
// first CR LF) without trailing blanks. Empty when the file holds no such record.
std::string keyInfoFirstLine(const Till& till, int32_t keyRecordNumber);
// The same of an information record already read.
std::string keyInfoFirstLine(const customers::KeyInfoRecord& info);

// Write passiveFlag, or amount of a supplier key, in both copies of the key found or created
// last. Need the write-mode bracket.
void setKeyRecordFlag(Till& till, std::string_view flag);
void setSupplierMemoLength(Till& till, std::string_view supplierCode, int16_t length);

// Mode 9 makes sure the header keys "**", "A*", "H*", "R*", "S*", "D*", "Y*", "C*" and "G*"
// exist, created in that order on a new data set.
void ensureHeaderKeys(Till& till, int16_t mode);

// Writes the blank DALMO.014 information record of the key being created as record
// keyRecordNumber, so that the two files keep the same numbering.
void writeBlankKeyInfoRecord(Till& till, int32_t keyRecordNumber);

}  // namespace core
