/*
 * Shows the report text DALMO.txt in the report window, with the header rows fixed above a
 * scrolling body, and handles the keys, scroll bar and printing that go with it. scrollReportView
 * does the reading and drawing; the movement keys, the bar's change event and showReportView with
 * a non-zero mode lead to it. ReportViewState carries the line count, page size and first body
 * line from one call to the next. A call with 0 has to come before relative moves, because it
 * opens the text and counts its records.
 */
#include "reports/report_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/companion_start.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "platform/file.h"
#include "platform/page_printer.h"
#include "platform/report_pages.h"
#include "reports/after_report_dialog.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/pick_keys.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/sort_dialog.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/screen.h"

namespace reports {

namespace {

constexpr int kTextSlot = 10;
constexpr int kSelectionSlot = 11;
constexpr int kAggregateSlot = 12;
constexpr int64_t kRecordLength = 100;
constexpr std::size_t kLineWidth = platform::kReportTextWidth;
constexpr int32_t kFirstBodyRecord = platform::kFirstBodyRecord;
constexpr int kHeaderRows = platform::kReportHeaderRecords;
constexpr int kBodyRows = 20;
constexpr char kSortMarkCharacter = '\xA0';
constexpr int kFrameLeft = 6300;
constexpr int kFrameWidth = 5130;
constexpr int kFrameHeight = 6330;

// Looks up an existing window rather than asking for one, so rapexit can close its files even when
// there is no application or report window.
ReportWindow* openWindow(core::Till& till) {
    return till.app == nullptr ? nullptr : till.app->existingForm<ReportWindow>();
}

// Record 3, for example, is read from byte 200. The result is shorter than kLineWidth where the
// file ends early, and empty when the text is not open or the number is below 1.
std::string record(core::Till& till, int32_t number) {
    if (!till.files.isOpen(kTextSlot) || number < 1) return {};
    std::array<char, kLineWidth> bytes{};
    const std::size_t read = till.files.at(kTextSlot).readAt((number - 1) * kRecordLength, bytes);
    return std::string(bytes.data(), read);
}

// A missing text is created empty, so the view then shows no lines instead of failing. Sharing is
// left open to others because the sort opens the same file for writing.
void openTextForReading(core::Till& till) {
    engine::closeReportText(till);
    till.files.put(kTextSlot,
                   platform::File::open(till.workFolder + "DALMO.txt", platform::Access::Read,
                                        platform::Share::DenyNone, platform::Create::IfMissing));
}

void drawRow(ReportWindow& window, int row, const std::string& text) {
    ui::PictureBox& picture = window.Picture2;
    picture.setCurrentY(row * picture.textHeight());
    picture.setCurrentX(picture.textWidth("  "));
    picture.print(text);
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

void drawPageField(core::Till& till, ReportWindow& window, int32_t page) {
    drawRow(window, 0, platform::numberedFirstRecord(record(till, 1), page));
}

// The line count and the page size must both be set before the bar's maximum, which is the page
// count worked out from them.
void open(core::Till& till, ReportWindow& window) {
    openTextForReading(till);
    window.pbframe.setVisible(false);
    ReportViewState& view = till.reports.view;
    // What a run cut short left is no report.
    view.lineCount = engine::reportTextUnfinished(till)
                         ? 0
                         : static_cast<int32_t>(till.files.at(kTextSlot).size() / kRecordLength);
    view.pageLines = countPrinterLinesPerPage(till);
    window.Scr.setMin(1);
    window.Scr.setMax(platform::reportPageCount(view.lineCount, view.pageLines));
}

void afterReportChoice(core::Till& till, ReportWindow& window) {
    const AfterReportChoice choice = askAfterReport(till);
    // Kept in the view state because printReportText reads it there to tell one page from the
    // whole text.
    till.reports.view.afterReportChoice = choice;
    if (choice == AfterReportChoice::newReport) {
        core::switchModule(till, core::kReportsJob);
        rapexit(till, 0);
    } else if (choice == AfterReportChoice::mainMenu) {
        rapexit(till, 0);
        core::switchModule(till, core::kMenuJob);
    } else if (choice == AfterReportChoice::printAllPages ||
               choice == AfterReportChoice::printThisPage) {
        core::showFieldHelp(till, kHelpLeave);
        printReportText(till);
    } else {
        core::showFieldHelp(till, till.reports.sortMark > 0 ? kHelpSortOrLeave : kHelpLeave);
        window.Picture2.setFocus();
    }
}

void viewKeyDown(core::Till& till, ReportWindow& window, int& keyCode) {
    // While this frame is visible, keys do nothing to the view: Escape only raises the cancel
    // flag, which rapexit resets, and each key is swallowed.
    if (window.pbframe.visible()) {
        if (keyCode == ui::kKeyEscape) till.reportEngine.reportCancelled = -1;
        keyCode = 0;
        return;
    }
    const int key = keyCode;
    // Modifier keys keep their code and do not reach the default branch, which would otherwise
    // open the after-report dialog.
    if (isModifier(key)) return;
    keyCode = 0;
    switch (key) {
        case ui::kKeyDown:
            return scrollReportView(till, 1);
        case ui::kKeyUp:
            return scrollReportView(till, -1);
        case ui::kKeyPageDown:
            // A step of 13 is less than the 20 body rows, so 7 lines of the previous screen stay
            // in sight.
            return scrollReportView(till, 13);
        case ui::kKeyPageUp:
            return scrollReportView(till, -13);
        case ui::kKeyEnd:
            return scrollReportView(till, kViewEnd);
        case ui::kKeyHome:
            return scrollReportView(till, -kViewEnd);
        case 60:
        case 62:
        case 226:
            if (till.reports.sortMark != 0) showSortDialog(till);
            return;
        case ui::kKeyEscape:
            // This mark sends Escape back to goods receipt. It is cleared first so that a later
            // Escape takes the ordinary way out, and the flag 1 keeps rapexit from moving the
            // focus to akoodi3.
            if (till.reportEngine.reportInfo[3] == "901") {
                till.reportEngine.reportInfo[3].clear();
                rapexit(till, 1);
                core::switchModule(till, core::kGoodsReceiptJob);
            } else {
                core::switchModule(till, core::kReportsJob);
                rapexit(till, 0);
            }
            return;
        default:
            afterReportChoice(till, window);
    }
}

}  // namespace

void rapexit(core::Till& till, int16_t focusFlag) {
    till.reportEngine.reportCancelled = 0;
    engine::closeReportText(till);
    till.files.close(kSelectionSlot);
    till.files.close(kAggregateSlot);
    ReportWindow* window = openWindow(till);
    if (window == nullptr) return;
    window->Picture1.cls();
    window->Picture2.cls();
    window->pvkpic.setVisible(true);
    window->piFrame.move(kFrameLeft, 0, kFrameWidth, kFrameHeight);
    window->piFrame.setCaption("Kuitti");
    window->piFrame.setForeColor(*ui::qbColor(1));
    window->Picture1.setVisible(true);
    window->Picture2.setVisible(false);
    window->Scr.setVisible(false);
    window->pbframe.setVisible(false);
    window->akoodi3.setText("");
    window->akoodi3.setTabIndex(0);
    if (focusFlag == 0) window->akoodi3.setFocus();
    window->app().screen().setMousePointer(ui::kPointerDefault);
}

void preparePickupNoticeLog(core::Till& till) {
    showReportView(till, 0);
    reportWindow(till).rappo901(till);
}

void showReportView(core::Till& till, int16_t mode) {
    ReportWindow& window = reportWindow(till);
    // Mode 0 only lays out an empty view, a positive mode first looks up the sort mark, and any
    // non-zero mode ends by drawing from the top.
    if (mode > 0) scrollReportView(till, 99);
    window.pvkpic.setVisible(false);
    window.Picture1.setVisible(false);
    window.piFrame.move(60, 0, window.width() - 240, kFrameHeight);
    window.piFrame.setCaption("Raportti");
    window.piFrame.setForeColor(core::frameCaptionColour(till));
    // Sizes follow the frame just moved: with a frame 8760 wide the picture runs from 120 to 8400,
    // exactly where the bar begins.
    window.Picture2.move(120, 240, window.piFrame.width() - 480, kFrameHeight - 360);
    window.Scr.move(window.piFrame.width() - 360, 240, 240, kFrameHeight - 360);
    window.Scr.setVisible(true);
    window.Picture2.setVisible(true);
    window.Picture2.cls();
    window.refresh();
    window.Picture2.setFocus();
    if (mode != 0) scrollReportView(till, 0);
}

// Two values are commands, not distances: 0 reopens the text and redraws it from the top, 99 only
// reads the sort mark and closes the text again. Other values move by that many lines.
void scrollReportView(core::Till& till, int32_t lines) {
    ReportWindow& window = reportWindow(till);
    ReportViewState& view = till.reports.view;
    if (lines == 0 || lines == 99) open(till, window);
    if (lines == 99) {
        const auto column = record(till, 4).find(kSortMarkCharacter);
        // Stored as a 1-based column, so a mark at index 11 gives 12 and 0 means the report offers
        // no sort.
        till.reports.sortMark = column == std::string::npos ? 0 : static_cast<int16_t>(column + 1);
        till.files.close(kTextSlot);
        return;
    }
    int32_t move = lines;
    if (lines == 0) {
        window.Picture2.cls();
        for (int row = 0; row < kHeaderRows; ++row) drawRow(window, row, record(till, row + 1));
        view.firstLine = kFirstBodyRecord;
    }
    // "X" means the user moved the bar: the page it shows decides the first line, and the distance
    // passed in is dropped.
    if (view.scrollMark == "X") {
        view.firstLine = platform::firstRecordOfPage(window.Scr.value(), view.pageLines);
        view.scrollMark.clear();
        move = 0;
    }
    if ((move < 0 && view.firstLine == kFirstBodyRecord) ||
        (move > 0 && view.firstLine == view.lineCount - 1)) {
        return;
    }
    // The sum is taken in 64 bits so a very large step cannot overflow. With 30 lines, 13 down
    // from 20 gives 33, cut to 29; an empty text gives -1, which the next line raises to the first
    // body record.
    view.firstLine = std::min<int64_t>(int64_t{view.firstLine} + move, view.lineCount - 1);
    view.firstLine = std::max(view.firstLine, kFirstBodyRecord);

    const int32_t page = platform::reportPageOf(view.firstLine, view.pageLines);
    // Only a real change of the bar raises its change event, which the mark then tells apart.
    if (window.Scr.value() != page) {
        // Set before setValue, because the change handler looks for this mark to ignore the move.
        view.scrollMark = "Y";
        window.Scr.setValue(page);
    }
    drawPageField(till, window, page);
    std::string first = std::to_string(platform::firstRecordOfPage(page, view.pageLines));
    // Padded to seven digits, so record 61 becomes "0000061".
    view.pageFirstRecord = std::string(7 - std::min<std::size_t>(7, first.size()), '0') + first;
    for (int row = 0; row < kBodyRows; ++row) {
        const int32_t number = view.firstLine + row;
        // Scrolling does not clear the picture, so lines are filled out with blanks and rows past
        // the end are drawn blank over the old text.
        drawRow(window, kHeaderRows + row,
                number <= view.lineCount ? padded(record(till, number), kLineWidth)
                                         : std::string(101, ' '));
    }
}

int16_t countPrinterLinesPerPage(core::Till& till) {
    platform::PagePrinter* printer = till.devices.pagePrinter;
    if (printer == nullptr) return platform::kReportLinesWithoutPrinter;
    return static_cast<int16_t>(platform::reportLinesPerPage(
        printer->measurePage({}, platform::PrinterFont{"Courier New", 9, false})));
}

void printReportText(core::Till& till) {
    ReportWindow& window = reportWindow(till);
    const ReportViewState& view = till.reports.view;
    // Any choice but the single page passes zeros. The number is joined to the work folder with no
    // separator, so its width has to stay fixed.
    const std::string first = view.afterReportChoice == AfterReportChoice::printThisPage
                                  ? view.pageFirstRecord
                                  : "0000000";
    ui::Screen& screen = window.app().screen();
    screen.setMousePointer(ui::kPointerHourglass);
    till.files.closeAll();
    // A companion that cannot start is named in a message; the view carries on as before.
    core::startCompanion(till, "DAL01.EXE", first + till.workFolder,
                         platform::WindowStyle::MinimisedNoFocus);
    screen.setMousePointer(ui::kPointerDefault);
    core::manageDataFiles(till, 0);
    // closeAll also closed the report text; without reopening it, record would return empty
    // strings and the next scroll would draw blank rows.
    openTextForReading(till);
    window.Picture2.setFocus();
}

// The handlers hold references to the window and the till, so both must outlive them.
void wireReportView(ReportWindow& window, core::Till& till) {
    window.Picture2.onKeyDown = [&till, &window](int& keyCode, int&) {
        viewKeyDown(till, window, keyCode);
    };
    window.Picture2.onGotFocus = [&window] { window.akoodi3.setTabIndex(0); };
    window.Scr.onChange = [&till] {
        ReportViewState& view = till.reports.view;
        if (view.scrollMark == "Y") {
            view.scrollMark.clear();
            return;
        }
        view.scrollMark = "X";
        // The 1 is only a value that is neither 0 nor 99, so the text is not reopened; the "X"
        // mark replaces it with a move of 0.
        scrollReportView(till, 1);
    };
}

}  // namespace reports
