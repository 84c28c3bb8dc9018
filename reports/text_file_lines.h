#pragma once
// The lines of a text file written by another program or by hand (campaign files, pick-up notice
// logs), read the way a line-by-line reader takes them.

#include <string>
#include <vector>

namespace reports {

// Each line without its CR LF (or LF); a last line end opens no further line.
std::vector<std::string> textFileLines(const std::string& text);

}  // namespace reports
