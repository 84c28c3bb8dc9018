#pragma once
// The print program's work: which pages of a report text it prints and how a spooled print looks.
// The pages are the report viewer's (platform/report_pages.h): each headed by the text's header
// records with its own page number. The viewer asks for the page in view by its first record; the
// detail pages and other whole texts are printed from record "0000000", all of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"

namespace companions {

// The lines printed from record `first` (1-based): every page for 0, else the one page that shows
// that record, nothing for a record beyond the text; a form feed before the first line of each
// page after the first.
std::vector<std::string> printedLines(const std::vector<std::string>& records, int32_t first,
                                      int32_t pageLines);

// The printed lines as a spool takes them, each followed by CR LF.
std::string spoolText(const std::vector<std::string>& lines);
// Appends the text to the spool file named by NOXWIN_PRINT_SPOOL (created when missing), on the
// disk when it returns true; false when it cannot be written, the file then as it was before.
// The road writes a file, not a printer: what it holds says what was printed, so no hand-over is
// recorded as for the pages a printer takes (companions/companion_pages.h).
bool appendToSpool(const std::string& spool, const std::string& text);

// The report text of a folder, read and held against writers for as long as `file` lives, so that
// a report run started meanwhile is told the text is in use rather than rewriting it under the
// print. Nothing when the text is missing, cannot be read or is being written.
struct HeldReportText {
    platform::File file;
    std::vector<std::string> lines;
};
std::optional<HeldReportText> holdReportText(const std::string& path);

}  // namespace companions
