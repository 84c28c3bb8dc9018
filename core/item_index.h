#pragma once
// The item index DALMO.001: one 18-byte entry per item of DALMO.002, sorted by code, so that a
// typed or scanned code is found by binary search without loading the file. Persons' keys begin
// with code 1 and sort before every product.
//
// The search and insertion over an 18-byte entry file are also offered on their own, for the
// other indexes built the same way.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/index_entry.h"
#include "core/till.h"
#include "platform/file.h"

namespace core {

// What a code search found: the DALMO.002 record number of the item (0 when no item has the
// code), the index entry read last, and the item read as its key calls for: a person key
// (users::isPersonKey) fills `person`, any other key `product`.
struct FoundItem {
    int32_t recordNumber = 0;
    IndexEntryRecord entry;
    std::optional<users::PersonRecord> person;
    std::optional<products::ProductRecord> product;

    bool found() const { return recordNumber > 0; }
};

// Finds the item whose key is `code` (cut or padded to 13 characters, case as given) and reads
// it. Outside the write-mode bracket a miss is searched again after refreshReadSet, so that an
// item another till has just created is found. Nothing of the Till changes but its read set.
FoundItem findItemByCode(Till& till, std::string_view code);
// Makes `found` the item in front, which the registers' windows show and edit after the search
// (products::showFoundItem, the saves, the sale line about to be entered): Till::indexEntry takes
// the entry, a hit goes into till.currentPerson or till.currentProduct as its key calls for and
// sets itemFoundState to 1, and a miss empties both buffers and sets it to 0. Returns the record
// number.
int32_t holdFoundItem(Till& till, const FoundItem& found);
// The search of findItemByCode without reading the item: the DALMO.002 record number the index
// names for `code`, or 0; `entry` keeps the entry read last. The buffers are left alone, so a
// caller with its own buffer checks the record before reading it.
int32_t searchItemIndex(Till& till, std::string_view code, IndexEntryRecord& entry);

// Inserts the entry of an item just appended to DALMO.002 as record `recordNumber` into DALMO.001
// behind any equal keys. Needs the write-mode bracket; the control record's update counter is 7
// higher while the index is being rewritten.
void insertItemIndexEntry(Till& till, std::string_view key, int32_t recordNumber);

// Number of whole entries of an 18-byte index; a torn last entry is not counted.
int32_t indexEntryCount(const platform::File& index);
// Binary search for `key`: the position (from 1) of an equal entry, or 0. `lastRead` receives
// every entry read, so it ends holding the last one.
int32_t searchIndex(const platform::File& index, const platform::FixedString<13>& key,
                    IndexEntryRecord& lastRead);
// The first position (from 1) whose key is greater than `key`: entry count + 1 when there is none.
// The entries before it are those not greater than `key`.
int32_t indexPositionAfter(const platform::File& index, const platform::FixedString<13>& key);
// Inserts `entry` behind all entries whose key is not greater, moving the following entries one
// place up in large blocks.
void insertIndexEntry(platform::File& index, const IndexEntryRecord& entry);

}  // namespace core
