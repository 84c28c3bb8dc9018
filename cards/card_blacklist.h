#pragma once
// The card blacklist DALMO.012 of the data folder, which the card check looks every card up in
// (cards/card_blacklist_lookup.h), and its import at login from the bank's files.
//
// The bank's file is named by the bank settings (BankSettingsRecord::blacklistFile, without an
// extension): the file of that name and every file of that name with any extension are taken
// from the data folder, in name order, their lines collected into DALMO.vro of the work folder
// and read block by block into the increment files DALMO.@nn (cards/blacklist_source.h), which
// are then merged into a new DALMO.012 (cards/blacklist_merges.h). The bank settings record then
// keeps the list's sequence number and the day of its load. A full list (a first line "0")
// replaces every increment; an increment must carry the stored sequence number plus one.
//
// The whole import, from the collection to the bank settings record, runs in one write-mode
// bracket: killed anywhere, the data folder holds all of it or none of it, and the bank's files
// stay for the next login until it has gone through. Its messages come after the bracket.
//
// The outcome, by state:
//   -7  nothing new and no card listed (DALMO.012 under 50 bytes): message 151, unless the till
//       pays by the EMV terminal program (EmvCard.Exe in the folder of "EMV" of section "Asiakas",
//       by default the program folder) and no settlement batch is waiting;
//   -6  nothing new, the last load more than 7 days back: message 89;
//   -5  nothing new, the last load more than a day back: message 88, the increments deleted;
//   -4  a trailer counted wrong, or lines outside any block: no message;
//   -3  a sequence number more than 14 days old or in the future: message 85;
//   -2  an increment that does not follow the stored sequence: message 84;
//   -1  an increment for a block that has no increment file: message 86;
//   0 or more: loaded, the sequence number.
// Every refusal (-4 to -1) deletes the increments, so that only a full list can follow, and
// leaves DALMO.012 and the stored sequence as they were; the bank's files are gone all the same.
// The states but a quiet one set the two status lines of the login window
// (till.cards.blacklistStatusLines), which the user-log slip prints.

#include <array>
#include <cstdint>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// Called by the login once per successful login, behind the progress window cdsal.
void importCardBlacklist(core::Till& till);

// Empties the list to its two end records and the stored sequence to "000"; the date stays. In a
// bracket of its own.
void resetCardBlacklist(core::Till& till);

// The login window's two status lines for a state of the import (-7 and above; a quiet end sets
// none); a loaded list sets only the first, leaving the second as it was (secondSet false).
struct BlacklistStatusLines {
    std::array<std::string, 2> lines;
    bool secondSet = true;
};
BlacklistStatusLines blacklistStatusLines(int16_t state, bool headerRead);

}  // namespace cards
