#pragma once
// Where the record of a print's hand-over (devices/print_handover.h) lies. A record can make the
// till drop the head of its spool without a question (the printer took it, or its print queue
// holds it), so it lies where only this till's user writes, whatever the folder layout (a
// program folder may be shared, as till 01's work folder is the data folder): in the user's own
// state folder (platform/own_state_folder.h), in "tulostus/<digest of the program folder>/", as
// "<spool>.KESKEN", one folder for the spools of each program folder on the machine.
//
// Records lay in the program folder beside their spools before, and a user without a state folder
// keeps them there still. A record found there is read, but anyone who can write that folder could
// have laid it, so it proves no more than the bytes it names: it leads at most to the cashier's
// question, who sees the paper, and one that says the printer took bytes is set aside.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

struct HandOverPlace {
    // The record's folder, ending with "/", and its path.
    std::string folder;
    std::string path;
    // Whether only this till's user writes there.
    bool own = false;
};

// Where the record of `spool` is written: the user's own place, or the program folder when the
// user has no state folder.
HandOverPlace handOverPlace(const core::Till& till, const std::string& spool);
// Where records of `spool` lay before: the program folder.
HandOverPlace programFolderPlace(const core::Till& till, const std::string& spool);

}  // namespace devices
