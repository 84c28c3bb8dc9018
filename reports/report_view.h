#pragma once
// The report viewer: the report text DALMO.txt of the work folder shown inside the report window,
// its six header lines fixed at the top and 20 report lines below that the user scrolls by keys
// or with the scroll bar Scr, which shows the page in view. Any other key opens the after-report
// dialog cdrex, from which the text is printed by the print companion DAL01.EXE; the search keys
// open the sort dialog of a sortable report.
//
// The viewer keeps the text open in file slot 10 for shared reading, so that the print companion
// and the sort can work on it while it is in view.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

class ReportWindow;

// Leaves the report view back to the limit view: the name field emptied, the report text, the
// journal selection and the aggregation data file closed. focusFlag 0: the name field takes the
// focus.
void rapexit(core::Till& till, int16_t focusFlag);

// Switches the right half of the report window to the report view. Mode above 0 first measures
// the sort mark; a mode other than 0 then draws the text from the top; mode 0 only switches.
void showReportView(core::Till& till, int16_t mode);

// The goods receipt's pick-up notice log: the report window switched to its view, undrawn, with
// the column heading of report 901 taken from the report definitions.
void preparePickupNoticeLog(core::Till& till);

// 0 opens the text and draws it from the top; 99 only measures the sort mark (the column of the
// first character 160 of the heading) and closes the text; any other value moves the view by that
// many lines (kViewEnd and -kViewEnd for the end and the start).
inline constexpr int32_t kViewEnd = 10000000;
void scrollReportView(core::Till& till, int32_t lines);

// Report lines of one printed page: the printable height over the height of "X" in Courier New 9,
// less 10; 74 when the printer cannot be asked.
int16_t countPrinterLinesPerPage(core::Till& till);

// Hands the text to DAL01.EXE of the program folder: every page, or after the choice "12" the page
// in view. The companion is not waited for.
void printReportText(core::Till& till);

// The keys of the view picture and the changes of the scroll bar; called once by the window.
void wireReportView(ReportWindow& window, core::Till& till);

}  // namespace reports
