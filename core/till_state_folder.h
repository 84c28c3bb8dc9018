#pragma once
// The till's own folders in the user's state folder on this machine (platform/own_state_folder.h):
// what decides money or a document and must not lie where other tills and people write, kept
// apart for each data folder and till, "<state>/<purpose>/<till>-<digest of the data folder>/".

#include <string>
#include <string_view>

#include "platform/file.h"

namespace core {
struct Till;

// A change of the till's own folder that failed: told as that folder's, since what the cashier
// can do about it is not what a data folder's failure asks.
class OwnFolderError : public platform::FileError {
  public:
    using FileError::FileError;
};

// The data folder as the system names it without links or "..", so that one data set has one
// name whichever way the till reached it.
std::string canonicalDataFolder(const Till& till);

// The till's part of a folder name: its identity, letters and digits only.
std::string tillPart(const Till& till);

// The till's folder for `purpose` (a plain folder name); empty when the user has no state folder.
std::string tillStateFolder(const Till& till, std::string_view purpose);

// Writes the file `name` of the till's folder for `purpose` whole and flushed, the folder made
// first, readable by the user alone. Throws OwnFolderError naming the file and the cause, also
// when the user has no state folder.
void writeTillStateFile(const Till& till, std::string_view purpose, const std::string& name,
                        std::string_view content);

}  // namespace core
