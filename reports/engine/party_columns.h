#pragma once
// The 40 columns that name a party on a report row: its number in 15, then its name and first
// address line in 25.

#include <string>

#include "core/record_reader.h"
#include "customers/key_info_record.h"

namespace core {
struct Till;
struct KeyRecord;
}  // namespace core

namespace reports::engine {

// For journalKeyRecord, reading its information record into journalKeyInfo: the leading digits,
// blanks and punctuation of the key name ("001234 ") padded or cut to 15 ("..." when there are
// none), then the rest of the name, a blank, the first line of the address block and character
// 160, padded or cut to 25 (15 dots when nothing is left). A key record number of 0 or below, or
// one without an information record, has no name or address.
std::string formatPartyColumns(core::Till& till);

// The same for the party in `key`, whose information record is read into `info`: one way of
// naming a party for every producer that keeps its own buffers. A pass naming many parties reads
// the information records through `infos`, which must be over DALMO.014.
std::string formatPartyColumnsOf(core::Till& till, core::KeyRecord& key,
                                 customers::KeyInfoRecord& info,
                                 core::RecordCache<customers::KeyInfoRecord>* infos = nullptr);

}  // namespace reports::engine
