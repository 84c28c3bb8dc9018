#pragma once
// The export files four aggregated statistics write beside the report text, in the work folder:
// the customers of report 71 (ASI-TIE.DAT), the suppliers of 72 (TOI-TIE.DAT), the customer bonus
// list of 83 (ASI-BON.DAT) and the product sales of 144 (ZAD.DAT). The file is opened after the
// collection pass and gets one line per row key the output pass passes on.
//
// STAND-IN until the party and statistics export files are built: opening records its call
// ("openStatisticsExport", detail the report number) and each line records its call
// ("writeStatisticsExportLine", detail the report number and the row's party or product key);
// no file is written, so opening names none.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace reports::engine {

// Whether the report number writes an export file.
bool writesStatisticsExport(int16_t reportNumber);

// Opens the report number's export file afresh; the full path of the file it writes, "" when it
// writes none, so that the report tells of a file only when there is one.
std::string openStatisticsExport(core::Till& till, int16_t reportNumber);
void writeStatisticsExportLine(core::Till& till, int16_t reportNumber, std::string_view key);

}  // namespace reports::engine
