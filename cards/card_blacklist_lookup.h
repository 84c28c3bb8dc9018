#pragma once
// A card looked up in the blacklist DALMO.012 of the data folder: 23-byte records (19-character
// card number, the status of exactly that number, the status of every number above it up to the
// next record, CR LF), ascending by card number. The list may hold a million records; a lookup
// bisects it and reads about twenty of them, once each version of the list has been read whole
// and found in the form and in order (CardsState::orderedBlacklist).

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

struct BlacklistLookup {
    // 0 when the list is missing or nothing lies at or below the key.
    char status = 0;
    // The list's path when it cannot be opened or is not in the form the import writes (every
    // record 19 digits, two statuses, CR LF, the numbers ascending); such a list answers
    // nothing, and the card check refuses the card rather than pass it unseen.
    std::string unreadableList;
};

// The status of the card number: the key is the number followed by "000000", cut to 19
// characters; a record of exactly that key gives its exact status, else the greatest record
// below the key its range status. Only whole records count (a length that is no multiple of 23
// leaves its tail out). Runs inside the write-mode bracket, in which the list is replaced.
BlacklistLookup lookUpBlacklistStatus(core::Till& till, const std::string& cardNumber);

}  // namespace cards
