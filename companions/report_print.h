#pragma once
// The print program's work: which lines of a report text it prints, where its pages break and how
// a spooled print looks. The report viewer asks for one page from a record on; the detail pages and
// other whole texts are printed from record "0000000", all of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"

namespace companions {

// From record `first` (1-based) on, one page of `perPage` lines; every line for 0.
std::vector<std::string> linesToPrint(const std::vector<std::string>& lines, int32_t first,
                                      int perPage);

// The lines as printed: a form feed before the first line of each page after the first.
std::vector<std::string> pagedLines(std::vector<std::string> lines, int perPage);

// The printed text as a spool takes it: the paged lines, each followed by CR LF.
std::string spoolText(const std::vector<std::string>& lines, int perPage);

// The report text of a folder, read and held against writers for as long as `file` lives, so that
// a report run started meanwhile is told the text is in use rather than rewriting it under the
// print. Nothing when the text is missing, cannot be read or is being written.
struct HeldReportText {
    platform::File file;
    std::vector<std::string> lines;
};
std::optional<HeldReportText> holdReportText(const std::string& path);

}  // namespace companions
