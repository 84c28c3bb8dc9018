#pragma once
// What the operations on a party's information record share: which party the window in front
// shows, its key, and the shared copy of its record.

#include <cstdint>
#include <string>

#include "customers/key_info_record.h"

namespace core {
struct Till;
}

namespace customers {

class PartyFields;

// The party the window in front works on: the sale window's customer while currentModule is "0",
// otherwise the goods receipt's supplier.
struct PartyKind {
    bool customer = true;
    char keyLetter = 'A';
    char groupLetter = 'C';
};
PartyKind partyKindInFront(const core::Till& till);
// The party fields of that window; null in a till without windows.
PartyFields* partyFields(const core::Till& till, const PartyKind& kind);
// The party's key: its type letter and the code as typed.
std::string partyKey(const PartyKind& kind, const PartyFields& fields);

// Reads record n of DALMO.014 into till.keyInfo (a blank record where the file holds
// none) and returns the copy.
KeyInfoRecord& readKeyInfo(core::Till& till, int32_t keyRecordNumber);
// Writes till.keyInfo as record n; needs the write-mode bracket.
void writeKeyInfo(core::Till& till, int32_t keyRecordNumber);

}  // namespace customers
