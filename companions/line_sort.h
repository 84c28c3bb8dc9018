#pragma once
// The sorter's work: the data lines of a text of 98-column lines (a report text, the detail rows
// of the day close or a detail page) put in order by the bytes of a column range. Lines 1 to 6
// are the text's header and the data lines end before the first blank line; the header, that
// line and everything after it keep their places.

#include <string>
#include <vector>

namespace companions {

// The lines of a text whose lines end with CR LF (or LF); a last line without an end counts.
std::vector<std::string> splitLines(const std::string& text);
// Each line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// Sorts the data lines by columns first to last (1-based; a short line counts as blank there),
// keeping lines with equal keys in their order.
void sortDataLines(std::vector<std::string>& lines, std::size_t firstColumn,
                   std::size_t lastColumn);

// Sorts the file in place: written under another name and renamed over it, so that the file is
// never seen half sorted. false when the file cannot be read or written.
bool sortFileLines(const std::string& path, std::size_t firstColumn, std::size_t lastColumn);

}  // namespace companions
