#pragma once
// Record 1 of each data file of the write set is fixed from the day the data set is made: the main
// user (a person, whose key sorts before every product), its index entry, the journal's first
// event, the empty key "**" with its own number and its blank information; the control record's
// fields are the program's own stamps and counters. Bytes written over such a record by anything
// but the program's own record writers are read by every till as data, and an index rebuilt over
// them takes the main user for a product "003". So the start names such a record instead of
// working on it, and nothing mends it by guessing: the till lets nobody in until it is mended.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class File;
}  // namespace platform

namespace core {

struct Till;

// One file whose first record holds what it cannot: its name and, in Finnish, what was found.
struct FirstRecordDamage {
    std::string fileName;  // "DALMO.002"
    std::string finding;
    bool operator==(const FirstRecordDamage&) const = default;
};

// Reads record 1 of DALMO.000 to DALMO.006 and DALMO.014 of `folder` (ending with "/"), and of
// DALMO.005 what DALMO.006 points at: shared reads only, nothing written or created. A missing or
// empty file has no record to check; a file shorter than one record is damaged. Throws
// platform::FileError when a file that is there cannot be read.
std::vector<FirstRecordDamage> findFirstRecordDamage(const std::string& folder);

// The same checks on the item file DALMO.002 and the key file DALMO.005 through files already
// open (a rebuild holds them to itself, so no second open of them would succeed).
std::optional<FirstRecordDamage> damagedFirstItem(const platform::File& items);
std::optional<FirstRecordDamage> damagedFirstKey(const platform::File& keys);

// The user's message: the folder, each file with its finding, `state` (what the program does
// now) and what to do.
std::string firstRecordDamageMessage(const std::string& folder,
                                     const std::vector<FirstRecordDamage>& damage,
                                     const std::string& state);

// What a rebuild of an index throws rather than take a damaged record 1 into it as another
// record; what() is the user's message.
class FirstRecordDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The check every till meets at its start, on its data folder: false after the message (title
// " VIRHETILANNE") when a first record is damaged; the caller then lets nobody in and writes
// nothing. Throws platform::FileError when a file cannot be read.
bool firstRecordsSound(Till& till);

}  // namespace core
