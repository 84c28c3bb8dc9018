#pragma once
// What the report viewer keeps between its calls: the size of the report text in view, the
// record shown first, the lines of a printed page, and the marks its controls hand each other.

#include <cstdint>
#include <string>

namespace reports {

// What to do with the report in view, as the after-report dialog cdrex answers: each the index of
// its option there.
enum class AfterReportChoice : int16_t {
    backToView = 0,  // Esc, or Tab to the stop out of sight
    newReport = 2,
    mainMenu = 3,
    printAllPages = 4,
    printThisPage = 12,
};

struct ReportViewState {
    // Records of 100 bytes in the text, and report lines per printed page, taken at opening.
    int32_t lineCount = 0;
    int32_t pageLines = 74;
    // The record on the first report row of the view (7 at the top).
    int32_t firstLine = 7;
    // The first record of the page in view, seven digits, for "Tulostaa tämän sivun".
    std::string pageFirstRecord = "0000007";
    // Who moved the scroll bar: "X" the user, "Y" the viewer itself, "" neither.
    std::string scrollMark;
    // The after-report dialog's last choice: printing this page prints from pageFirstRecord.
    AfterReportChoice afterReportChoice = AfterReportChoice::backToView;
};

}  // namespace reports
