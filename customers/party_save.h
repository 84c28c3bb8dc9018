#pragma once
// Storing the party fields of the window in front (operation 0 of maintainKeyInfoRecord): the
// party's key with its passive flag, its group key, its information record, and, when a party
// whose texts were stored already changes, the change record in the journal.

#include <cstdint>
#include <string>

#include "customers/key_info_record.h"
#include "customers/party_access.h"

namespace core {
struct Till;
}

namespace customers {

// The party as the fields hold it.
struct PartyEntry {
    std::string address;
    std::string notes;
    int32_t groupKeyRecord = 0;
    float discountPercent = 0;
};

// Whether saving `entry` over `stored` is journalled: the stored address or notes were not both
// empty, and the notes, the address (each against the stored one without trailing blanks), the
// group or the discount (as a Single) differ.
bool isJournalledChange(const KeyInfoRecord& stored, const PartyEntry& entry);

// The discount box's value: its leading number with "." as the decimal point, 0 for none.
float discountOf(const std::string& text);

// Operation 0 in its own write-mode bracket (which nests): every write of it or none.
void saveParty(core::Till& till);
// The same for the party of the kind, whichever window is in front.
void saveParty(core::Till& till, const PartyKind& kind);

}  // namespace customers
