/*
 * Writes the last report's choices as lines of text in the program folder and reads them back by
 * line position.
 */
#include "reports/last_report_file.h"

#include <vector>

#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"

namespace reports {

namespace {

std::string filePath(const core::Till& till) {
    return platform::resolvePath(till.programFolder + kLastReportFileName);
}

}  // namespace

void writeLastReport(const core::Till& till, const LastReport& last) {
    std::string content;
    // This order is the file format: readLastReport finds each value by its index, so a change
    // here needs the same change there.
    for (const std::string* line : {&last.firstRecord, &last.name, &last.dayTags[0],
                                    &last.dayTags[1], &last.dayTags[2], &last.focusStop})
        content += *line + "\r\n";
    core::replaceTextFile(till, filePath(till), content);
}

std::optional<LastReport> readLastReport(core::Till& till) {
    const auto lines = core::readTextLines(till, filePath(till));
    if (!lines) return std::nullopt;
    // Stands in an empty string for an index past the end, so a short file still fills the whole
    // struct.
    const auto line = [&lines](std::size_t n) {
        return n < lines->size() ? (*lines)[n] : std::string();
    };
    return LastReport{line(0), line(1), {line(2), line(3), line(4)}, line(5)};
}

}  // namespace reports
