#pragma once
// The six header lines of the report text: line 1 the shop, the report name, the limit word and the
// page field; line 2 the period or the single date with the time of the run; line 4 the column
// heading and line 5 its rule. Lines 3 and 6 are blank.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// What line 2 shows and which word line 1 has when no limit applies, by report number.
enum class HeaderGroup { journal, perDate, period, none };
HeaderGroup headerGroup(int16_t reportNumber);

// Takes the limit boxes into limitBoxStates, opens DALMO.txt afresh as the run's report text and
// writes the six header lines.
void writeReportHeader(core::Till& till, int16_t reportNumber);

}  // namespace reports
