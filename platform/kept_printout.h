#pragma once
// A printout that no printer took, kept as a text file of its own so that it is not lost:
// TULOSTE-<yyyymmdd>-<hhmmss>.TXT in the given folder, named by the moment of printing, with a
// number added when two come within one second.

#include <string>

namespace platform {

// Writes the text (bytes as they are) into a new file of the folder (ending with "/") and returns
// its path; empty when it could not be written.
std::string keepPrintout(const std::string& folder, double now, const std::string& text);

}  // namespace platform
