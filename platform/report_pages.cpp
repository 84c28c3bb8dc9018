#include "platform/report_pages.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kPageNumberWidth = 5;

// Where the page field of header record 1 ends: after the page number the report wrote last on the
// record, which a report whose name is shorter than its field leaves before the 98th column; the
// end of the record when it ends in no digit.
std::size_t pageFieldEnd(std::string_view line) {
    const std::size_t last = line.find_last_not_of(' ');
    if (last == std::string_view::npos || last + 1 < kPageNumberWidth || line[last] < '0' ||
        line[last] > '9')
        return line.size();
    return last + 1;
}

}  // namespace

int32_t reportPageOf(int32_t record, int32_t pageLines) {
    return std::max(record - kFirstBodyRecord, 0) / pageLines + 1;
}

int32_t firstRecordOfPage(int32_t page, int32_t pageLines) {
    return (std::max(page, 1) - 1) * pageLines + kFirstBodyRecord;
}

int32_t reportPageCount(int32_t lineCount, int32_t pageLines) {
    return reportPageOf(lineCount, pageLines);
}

std::string numberedFirstRecord(std::string_view record, int32_t page) {
    std::string line(record.substr(0, kReportTextWidth));
    line.resize(kReportTextWidth, ' ');
    std::string number = std::to_string(page);
    if (number.size() > kPageNumberWidth) number.erase(0, number.size() - kPageNumberWidth);
    number.insert(0, kPageNumberWidth - number.size(), ' ');
    line.replace(pageFieldEnd(line) - kPageNumberWidth, kPageNumberWidth, number);
    return line;
}

std::vector<std::string> reportPage(const std::vector<std::string>& records, int32_t page,
                                    int32_t pageLines) {
    const auto count = static_cast<int32_t>(records.size());
    if (count == 0 || page < 1 || page > reportPageCount(count, pageLines)) return {};
    const int32_t headerEnd = std::min(count, kReportHeaderRecords);
    std::vector<std::string> printed(records.begin(), records.begin() + headerEnd);
    printed.front() = numberedFirstRecord(printed.front(), page);
    const int32_t first = firstRecordOfPage(page, pageLines);
    const int32_t last = std::min(count, first + pageLines - 1);
    for (int32_t record = first; record <= last; ++record) {
        printed.push_back(records[static_cast<std::size_t>(record - 1)]);
    }
    return printed;
}

}  // namespace platform
