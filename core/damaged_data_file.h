#pragma once
// Files of the data folder that the program carries out on its own after a stop (the rollback
// journal, the purge's switch list, the day close's plan) can be left there by any till or by
// anyone who can write to the shared folder. One found to name anything outside the folders, or a
// place no file can have, is carried out in no part: it is set aside under a name of its own, the
// user is told, and the till goes on.

#include <stdexcept>
#include <string>

#include "platform/work_name.h"

namespace core {

struct Till;

// A damaged file set aside; what() is the user's message in Finnish.
class DamagedDataFile : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Gives the file at `path` the first free name of `path` + ".VIALLINEN", ".VIALLINEN2" ..., so
// that nothing of it is carried out again, and returns the message to throw: `finding` says what
// was found, `state` what the data set is left as. A name held by any entry (a folder, a link) is
// not free. A link or folder at `path` is moved as it is, never followed. `begun`: the damage was
// found while the file was being carried out, some of which may have been done. Throws
// platform::FileError when the entry cannot be renamed.
DamagedDataFile setAsideDamaged(const std::string& path, const std::string& finding,
                                const std::string& state, bool begun = false);
// A file the program carries out on its own found to be no plain file of its own (a folder, a
// symbolic link, a pipe or device, a file with a second name) is set aside as by setAsideDamaged,
// and its DamagedDataFile thrown. Nothing for a plain file or none.
void setAsideUnlessPlainFile(const std::string& path, const std::string& state);

// Shows the message of a file set aside; the till goes on.
void tellDamagedDataFile(Till& till, const DamagedDataFile& damaged);

// Before a file is written under its work name `work` ("~", ".uusi", ".KESKEN~"): what stands
// there that is no plain file of its own is moved aside (platform::clearWorkName) and the user is
// told where it went; the write goes on. Throws platform::FileError when it cannot be moved.
void clearWorkNameTold(const Till& till, const std::string& work);
// A work name that a write of this till cut short (a kill, a power cut) left, at a time when none
// of its writes can be under way (the start, this till holding its own lock): removed
// (platform::removeLeftWorkName), what stands there that is no plain file of its own moved aside
// and told. One that can be neither removed nor moved is told, and the till goes on: the next
// write of its file tries the name again.
void removeLeftWorkNameTold(const Till& till, const std::string& work);
// Tells the user what stood at a work name and where it went.
void tellWorkNameCleared(const Till& till, const platform::WorkNameCleared& cleared);

}  // namespace core
