#pragma once
// A second name for a file of the data folder, so that its content outlives a rename over its
// first name without a copy being made.

#include <string>

namespace platform {

// Gives the file `from` the further name `to` (a hard link: both names then open the same file),
// `to` being a name not in use. False, with nothing changed, where the file system refuses it (a
// network share without hard links).
bool linkFile(const std::string& from, const std::string& to);

}  // namespace platform
