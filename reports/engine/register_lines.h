#pragma once
// The lines that name a customer, supplier or group in the register listings, and the address
// entries, two-up labels and export lines that the register exports share with them.
//
// Every line goes through the open report text of the run (DALMO.txt, 98 columns); the export
// line goes to the export file the report engine keeps open in slot 11.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_reader.h"
#include "customers/key_info_record.h"

namespace core {
struct Till;
}

namespace reports::engine {

// The listing modes of writeRegisterListLine.
inline constexpr int16_t kSurnameFirst = 0;     // a customer "AAA BBB" is listed "BBB AAA"
inline constexpr int16_t kNamesAsWritten = 1;   // the registry's "NimiSortti" set
inline constexpr int16_t kSupplierStatus = 99;  // the status mark in place of the discount

// Slot of the open supplier state file DALMO.018 during the supplier status list.
inline constexpr int kKeyExtraSlot = 16;

// One register line of the key record: its name (25), a blank, the first line of its address block
// upper-cased and cut at 35, then the discount "  12.50 %   " or, in the status mode, the state
// mark, and the name of its group ("puuttuu" when it has none). A customer's name is turned to
// surname first in kSurnameFirst, unless its last word begins OY, KY, RY or AB.
void writeRegisterListLine(core::Till& till, int32_t keyRecordNumber, int16_t listingMode);

// The 40 columns that name the party of listingKeyRecord (the report engine's party columns), its
// information record read into listingKeyInfo (through `infos` in a pass over many keys).
std::string formatRegisterPartyColumns(
    core::Till& till, core::RecordCache<customers::KeyInfoRecord>* infos = nullptr);

// Key record 0 writes nothing. secondParty -1: the party's export line, TAB-separated (group,
// name, four address and four note lines, discount and balance in the desktop's number format).
// secondParty equal to the key: the address entry (name, four lines of address and notes, a blank
// line). Any other: a two-up address label with secondParty (0 none) on the right.
void writeAddressListEntry(core::Till& till, int32_t keyRecordNumber, int32_t secondParty);

// The export line of writeAddressListEntry(n, -1) with its CR LF, for a writer that keeps the
// file itself; "" for key record 0.
std::string formatPartyExportLine(core::Till& till, int32_t keyRecordNumber);

// The party's address block as four lines of 40, each followed by a TAB.
std::string formatPartyAddressFields(core::Till& till, int32_t keyRecordNumber);

// -1 when the pick-up notice index NoutoHaku.IND of the data folder (128-byte records sorted by
// columns 14 to 38) holds the 25-character key, else 0; a missing index holds nothing.
int16_t isInPickupNoticeIndex(core::Till& till, std::string_view key);

}  // namespace reports::engine
