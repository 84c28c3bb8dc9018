#pragma once
// A folder as the system names it without links or "..": one folder has one name, whichever way
// the program was told it, so that what the program keeps for a folder elsewhere is found again.

#include <string>

namespace platform {

// `folder` (the program's text, Windows-1252) made absolute and canonical as far as it exists,
// ending with "/"; as given (with "/") when the system cannot name it.
std::string canonicalFolder(const std::string& folder);

}  // namespace platform
