#pragma once
// The report text DALMO.txt of the work folder: lines of exactly 98 characters, each followed by
// CR LF, so that the viewer and the companion programs read it as records of 100 bytes.
//
// Until the report frame opens the text with its header, a line is appended to the file as it
// stands (created when missing), and each line is recorded as a call of "writeReportLine".

#include <cstddef>
#include <string_view>

namespace core {
struct Till;
}

namespace reports::engine {

inline constexpr std::size_t kReportLineWidth = 98;

// Appends `line`, blank-padded or cut to 98 characters, and CR LF.
void writeReportLine(core::Till& till, std::string_view line);

}  // namespace reports::engine
