#pragma once
// The last run of the report window, Raport.ini of the program folder: six lines, each ended by
// CR LF, shared by every till that runs the program from that folder and kept from one run of the
// program to the next.
//   1  the first catalogue record of the report, as the name field carries it ("057")
//   2  the report name, its trailing blanks kept
//   3  the day of pvmin(0), 4 of pvmin(1), 5 of pvmin(4), as day numbers (" 40300")
//   6  the limit box that had the focus to give: the first ticked box 0 to 9, else the first
//      enabled one, else 21, the run stop
// The file is replaced whole, never left half-written.

#include <array>
#include <optional>
#include <string>

namespace core {
struct Till;
}

namespace reports {

inline constexpr const char* kLastReportFileName = "Raport.ini";

struct LastReport {
    std::string firstRecord;
    std::string name;
    std::array<std::string, 3> dayTags;  // pvmin(0), pvmin(1), pvmin(4)
    std::string focusStop;
};

// Throws platform::FileError when the file cannot be written.
void writeLastReport(const core::Till& till, const LastReport& last);
// Lines that the file lacks read as empty; none when there is no file.
std::optional<LastReport> readLastReport(core::Till& till);

}  // namespace reports
