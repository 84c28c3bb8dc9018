#pragma once
// The print program's work: which lines of a report text it prints and how the pages of a
// spooled print look. The report viewer asks for one page from a record on; the detail pages and
// other whole texts are printed from record "0000000", all of them.

#include <cstdint>
#include <string>
#include <vector>

namespace companions {

// Lines on a page as the report viewer counts them: the printable height over the height of a
// line, whole lines only; this many when there is no printer to ask.
inline constexpr int kLinesPerPageWithoutPrinter = 74;
int linesPerPage(double printableHeight, double lineHeight);

// From record `first` (1-based) on, one page of `perPage` lines; every line for 0.
std::vector<std::string> linesToPrint(const std::vector<std::string>& lines, int32_t first,
                                      int perPage);

// The printed text as a spool takes it: each line followed by CR LF, a form feed before each
// page after the first.
std::string spoolText(const std::vector<std::string>& lines, int perPage);

}  // namespace companions
