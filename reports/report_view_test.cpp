#include "reports/report_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "platform/file.h"
#include "reports/after_report_dialog.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/recording_printers.h"
#include "tests/support/till_fixture.h"
#include "ui/application.h"
#include "ui/headless.h"
#include "ui/key_codes.h"
#include "ui/screen.h"

namespace reports {
namespace {

// A printer page of 700 units and lines of 10: 60 report lines a page.
constexpr platform::PageMeasure kSixtyLines{700, 10};

// Shared setting of the viewer tests: a till with the main and report windows shown, a recording
// printer and a list of the module jobs asked for. The page is set to 60 lines before a view
// opens, because the viewer takes its page length at opening and the scroll bar's pages follow
// from it.
class ReportViewTest : public ::testing::Test {
  protected:
    ReportViewTest() {
        // Module switches are only noted by job number, so a test can tell where the viewer wanted
        // to go while the report window stays as it is.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        t->devices.pagePrinter = &printer;
        printer.page = kSixtyLines;
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        core::replaceTextFile(*t, t->programFolder + "DAL01.EXE", "");
        core::mainWindow(*t).show();
        window().show();
    }

    ReportWindow& window() { return reportWindow(*t); }

    // A report text of `records` records: "R<n>" each, the page field "      1" on record 1.
    void writeText(int records) {
        // Each record is 98 characters plus CR LF, exactly the 100 bytes by which the viewer
        // counts, so record n starts at byte (n - 1) * 100. Another line length would shift every
        // record after it.
        std::string bytes;
        for (int n = 1; n <= records; ++n) {
            std::string line = "R" + std::to_string(n);
            line.resize(98, ' ');
            // The page field fills the last seven characters, offsets 91 to 97, so the record
            // keeps its length.
            if (n == 1) line.replace(91, 7, "      1");
            bytes += line + "\r\n";
        }
        core::replaceTextFile(*t, t->workFolder + "DALMO.txt", bytes);
    }

    // The record drawn on the view's first report row (its leading "R<n>"), or "" for blanks.
    std::string firstBodyRow() {
        // Six header rows come first, so index 6 is the first report row. Drawn rows begin with
        // two blanks, hence the start at column 2.
        const std::string row = window().Picture2.lines().at(6);
        // On a blank row the search stops at once at column 2, the length becomes 0 and the result
        // is "".
        const auto end = row.find(' ', 2);
        return row.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    }

    testing_support::TestTill t;
    testing_support::RecordingPagePrinter printer;
    std::vector<int16_t> jobs;
};

// Checks after every key that the state, the drawn row and the scroll bar agree. The page keys
// move 13 lines, from 7 to 20 and from 99 back to 86, so seven of the 20 visible lines stay in
// view.
TEST_F(ReportViewTest, KeysMoveWithinTheTextAndTheScrollBarShowsThePage) {
    struct Move {
        int key;
        int32_t firstLine;
    };
    struct Case {
        int records;
        std::vector<Move> moves;
    };
    for (const Case& c : {
             // One report line: nothing moves.
             Case{7, {{ui::kKeyDown, 7}, {ui::kKeyPageDown, 7}, {ui::kKeyUp, 7}, {ui::kKeyEnd, 7}}},
             // End shows the last two records, and Down then does nothing.
             Case{100,
                  {{ui::kKeyPageDown, 20},
                   {ui::kKeyEnd, 99},
                   {ui::kKeyDown, 99},
                   {ui::kKeyPageUp, 86},
                   {ui::kKeyHome, 7},
                   {ui::kKeyUp, 7}}},
             Case{1000, {{ui::kKeyEnd, 999}, {ui::kKeyHome, 7}, {ui::kKeyDown, 8}}},
         }) {
        SCOPED_TRACE(c.records);
        writeText(c.records);
        showReportView(*t, 1);
        EXPECT_EQ(t.driver.focusedName(), "Picture2");
        EXPECT_EQ(t->reports.view.pageLines, 60);
        // Pages count from record 7, after the header: 7 records give 0 / 60 + 1 = 1 page, 100
        // give 93 / 60 + 1 = 2 and 1000 give 993 / 60 + 1 = 17.
        EXPECT_EQ(window().Scr.max(), (c.records - 7) / 60 + 1);
        // The heading stays at record 1 wherever the report rows below it are scrolled.
        EXPECT_EQ(window().Picture2.lines().at(0).substr(2, 3), "R1 ");
        for (const Move& move : c.moves) {
            t.driver.pressKey(move.key);
            EXPECT_EQ(t->reports.view.firstLine, move.firstLine) << move.key;
            EXPECT_EQ(firstBodyRow(), "R" + std::to_string(move.firstLine));
            // The thumb shows the page of the first report row: row 99 gives 92 / 60 + 1 = 2, and
            // row 66 would still give 1.
            EXPECT_EQ(window().Scr.value(), (move.firstLine - 7) / 60 + 1);
        }
        // Closes the text in slot 10 before the next round writes the file anew.
        rapexit(*t, 1);
    }
    // Beyond the end the rows are blank.
    writeText(100);
    showReportView(*t, 1);
    t.driver.pressKey(ui::kKeyEnd);
    // After End the rows with index 6 and 7 hold records 99 and 100, so index 8 is the first one
    // past the text. It must be overwritten with blanks, or an earlier row would remain there.
    EXPECT_EQ(window().Picture2.lines().at(8), std::string(2, ' ') + std::string(101, ' '));
}

// Follows one page number through its uses: the thumb, the page field drawn in the heading, and
// the record from which a single page is printed.
TEST_F(ReportViewTest, TheThumbJumpsToItsPageAndThePageFieldFollows) {
    writeText(1000);
    showReportView(*t, 1);
    window().Scr.setValue(3);
    EXPECT_EQ(t->reports.view.firstLine, 2 * 60 + 7);
    // The drawn field is compared by its last five characters, record offsets 93 to 97, moved
    // right by the two blanks of the margin. Only the drawn heading carries the new page number.
    EXPECT_EQ(window().Picture2.lines().at(0).substr(2 + 93, 5), "    3");
    // The file itself is only read.
    EXPECT_EQ(core::readTextLines(*t, t->workFolder + "DALMO.txt")->at(0).substr(91), "      1");

    // From the first line of page 2 one line up shows page 1, and that page prints from record 7.
    window().Scr.setValue(2);
    // Page 2 starts at 1 * 60 + 7 = 67. One line up makes it 66, which belongs to page 1 because
    // 59 / 60 is 0.
    EXPECT_EQ(t->reports.view.firstLine, 67);
    EXPECT_EQ(t->reports.view.pageFirstRecord, "0000067");
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(window().Scr.value(), 1);
    EXPECT_EQ(window().Picture2.lines().at(0).substr(2 + 93, 5), "    1");
    // The dialog starts on option 2, and three Downs pass 3 and 4 to reach 12, printing the page
    // in view.
    t.driver.whenModal("cdrex", [&] {
        for (int key : {ui::kKeyDown, ui::kKeyDown, ui::kKeyDown}) t.driver.pressKey(key);
        t.driver.pressKey(ui::kKeyReturn);
    });
    // The companion finds every file of the till closed.
    t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
        for (const int slot : {core::kItemIndexSlot, core::kJournalSlot, 10})
            EXPECT_FALSE(t->files.isOpen(slot)) << slot;
    };
    t.driver.pressKey('A');
    ASSERT_EQ(t.launcher.started.size(), 1u);
    // The argument is the seven-digit first record followed directly by the work folder. It names
    // record 7, where page 1 starts, although the view itself begins at record 66.
    EXPECT_EQ(t.launcher.started[0].argument, "0000007" + t->workFolder);
    EXPECT_TRUE(t->files.isOpen(10));
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_EQ(t.launcher.started[0].style, platform::WindowStyle::MinimisedNoFocus);
}

// The page length is height / line height - 10: 700 / 10 - 10 = 60 and 6000 / 80 - 10 = 65. No
// measurement, a line height of 0, a result of 0 (100 / 10 - 10) and no printer at all each give
// 74.
TEST_F(ReportViewTest, LinesPerPrintedPage) {
    struct Case {
        std::optional<platform::PageMeasure> page;
        int16_t lines;
    };
    for (const Case& c : {Case{kSixtyLines, 60}, Case{std::nullopt, 74}, Case{{{700, 0}}, 74},
                          Case{{{100, 10}}, 74}, Case{{{6000, 80}}, 65}}) {
        printer.page = c.page;
        EXPECT_EQ(countPrinterLinesPerPage(*t), c.lines);
    }
    EXPECT_EQ(printer.measuredFonts.back(), (platform::PrinterFont{"Courier New", 9, false}));
    t->devices.pagePrinter = nullptr;
    EXPECT_EQ(countPrinterLinesPerPage(*t), 74);
}

// Only whole records count: 150 bytes hold one record of 100, and the half after it is left out.
// With no report line to show, the view still has one page and End leaves it at 7.
TEST_F(ReportViewTest, AMissingOrEmptyTextShowsOneEmptyPage) {
    for (const bool missing : {true, false}) {
        if (missing) {
            std::filesystem::remove(t->workFolder + "DALMO.txt");
        } else {
            core::replaceTextFile(*t, t->workFolder + "DALMO.txt", std::string(150, 'x'));
        }
        showReportView(*t, 1);
        EXPECT_EQ(t->reports.view.lineCount, missing ? 0 : 1);
        EXPECT_EQ(window().Scr.max(), 1);
        t.driver.pressKey(ui::kKeyEnd);
        EXPECT_EQ(t->reports.view.firstLine, 7);
        rapexit(*t, 1);
    }
}

// Takes the dialog's answers by keyboard. It opens on option 2, so Enter alone means a new report,
// one Down the main menu and two Downs printing every page. Only the first two of these switch
// modules, with jobs 4 and 0.
TEST_F(ReportViewTest, TheAfterReportDialogChoosesWhatFollows) {
    struct Case {
        std::vector<int> keys;
        AfterReportChoice choice;
        std::vector<int16_t> jobs;
    };
    for (const Case& c : {Case{{ui::kKeyEscape}, AfterReportChoice::backToView, {}},
                          Case{{ui::kKeyTab}, AfterReportChoice::backToView, {}},
                          Case{{ui::kKeyReturn}, AfterReportChoice::newReport, {4}},
                          Case{{ui::kKeyDown, ui::kKeyReturn}, AfterReportChoice::mainMenu, {0}},
                          Case{{ui::kKeyDown, ui::kKeyDown, ui::kKeyReturn},
                               AfterReportChoice::printAllPages,
                               {}}}) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        jobs.clear();
        writeText(20);
        showReportView(*t, 1);
        t.driver.whenModal("cdrex", [&] {
            auto& dialog = t.app.form<AfterReportDialog>(*t);
            EXPECT_EQ(dialog.caption(), "Haluatko nyt ?");
            EXPECT_EQ(t.driver.focusedName(), "kopt(2)");
            EXPECT_EQ(t->lastFieldHelp, 42);
            for (int key : c.keys) t.driver.pressKey(key);
        });
        t.driver.pressKey('A');
        EXPECT_EQ(t->reports.view.afterReportChoice, c.choice);
        EXPECT_EQ(jobs, c.jobs);
        // Going back must restore both the focus and the help line, because the dialog had put its
        // own help 42 in place of the view's.
        if (c.choice == AfterReportChoice::backToView) {
            EXPECT_EQ(t.driver.focusedName(), "Picture2");
            EXPECT_EQ(t->lastFieldHelp, 53);
        }
        if (jobs == std::vector<int16_t>{4}) {
            EXPECT_EQ(window().akoodi3.text(), "");
        }
        rapexit(*t, 1);
    }
}

// Covers the answers given without Enter: character 5 typed on option 2, character 6 typed on
// option 3 after one Down, and a double click on option 12.
TEST_F(ReportViewTest, CodesFiveAndSixAndADoubleClickAnswerToo) {
    struct Case {
        std::function<void(AfterReportDialog&)> answer;
        AfterReportChoice choice;
    };
    for (const Case& c : {
             Case{[&](AfterReportDialog&) { t.driver.typeText("\x05"); },
                  AfterReportChoice::newReport},
             Case{[&](AfterReportDialog&) {
                      t.driver.pressKey(ui::kKeyDown);
                      t.driver.typeText("\x06");
                  },
                  AfterReportChoice::mainMenu},
             Case{[&](AfterReportDialog& dialog) { t.driver.doubleClick(dialog.kopt[12]); },
                  AfterReportChoice::printThisPage},
         }) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        writeText(20);
        showReportView(*t, 1);
        t.driver.whenModal("cdrex", [&] { c.answer(t.app.form<AfterReportDialog>(*t)); });
        t.driver.pressKey('A');
        EXPECT_EQ(t->reports.view.afterReportChoice, c.choice);
        rapexit(*t, 1);
    }
}

// A reopened text is sortable when its heading holds a character 160: then the search keys open
// the sort dialog, and the help line after the dialog's "0" names sorting.
TEST_F(ReportViewTest, TheSearchKeysSortOnlyAMarkedText) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        writeText(30);
        if (marked) {
            std::string bytes = testing_support::readBytes(t->workFolder + "DALMO.txt");
            // Overwrites one byte of the fourth record without changing its length. Offset 11 is
            // the twelfth column, and the mark counts columns from 1, hence 12 below; 0 means no
            // mark.
            bytes[3 * 100 + 11] = '\xA0';
            core::replaceTextFile(*t, t->workFolder + "DALMO.txt", bytes);
        }
        showReportView(*t, 1);
        EXPECT_EQ(t->reports.sortMark, marked ? 12 : 0);
        int dialogsShown = 0;
        for (const int key : {60, 62, 226}) {
            // A script is set only for the marked text. With the unmarked one the same keys must
            // open nothing, and the check for pending scripts below shows that each script set was
            // used.
            if (marked) {
                t.driver.whenModal("cdsor", [&] {
                    ++dialogsShown;
                    t.driver.pressKey(ui::kKeyEscape);
                });
            }
            t.driver.pressKey(key);
            EXPECT_EQ(t.driver.focusedName(), "Picture2");
        }
        EXPECT_EQ(dialogsShown, marked ? 3 : 0);
        EXPECT_EQ(t.backend.pendingModalScripts(), 0);
        t.driver.whenModal("cdrex", [&] { t.driver.pressKey(ui::kKeyEscape); });
        t.driver.pressKey('A');
        EXPECT_EQ(t->lastFieldHelp, marked ? 41 : 53);
        rapexit(*t, 1);
    }
}

// Printing closes the till's files and changes the pointer before the companion starts. When the
// start fails, all of that has to be undone, so the test checks the pointer, the text and the
// journal, and then scrolls one line to prove the view still works.
TEST_F(ReportViewTest, AMissingPrintCompanionIsNamedAndTheViewGoesOn) {
    writeText(20);
    showReportView(*t, 1);
    t.launcher.companionsStart = false;
    t.driver.whenModal("cdrex", [&] {
        for (int key : {ui::kKeyDown, ui::kKeyDown, ui::kKeyReturn}) t.driver.pressKey(key);
    });
    t.driver.pressKey('A');
    ASSERT_FALSE(t.boxes.shown().empty());
    EXPECT_NE(t.boxes.shown().back().prompt.find("DAL01.EXE"), std::string::npos);
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    EXPECT_EQ(t.app.screen().mousePointer(), ui::kPointerDefault);
    EXPECT_TRUE(t->files.isOpen(10));
    EXPECT_TRUE(t->files.isOpen(core::kJournalSlot));
    t.driver.pressKey(ui::kKeyDown);
    EXPECT_EQ(t->reports.view.firstLine, 8);
}

// Item 3 of reportInfo decides where Esc leads: 901 goes back with job 3 and is cleared, another
// number gives job 4 with the focus in the name field.
TEST_F(ReportViewTest, EscLeavesTheViewOrGoesBackToGoodsReceipt) {
    for (const char* number : {"15", "901"}) {
        jobs.clear();
        t->reportEngine.reportInfo[3] = number;
        writeText(10);
        showReportView(*t, 1);
        t.driver.pressKey(ui::kKeyEscape);
        EXPECT_FALSE(window().Picture2.visible());
        EXPECT_TRUE(window().pvkpic.visible());
        EXPECT_FALSE(t->files.isOpen(10));
        // The number is a char pointer, so it is made a string first to compare the text and not
        // the address.
        if (std::string(number) == "901") {
            EXPECT_EQ(jobs, std::vector<int16_t>{3});
            EXPECT_EQ(t->reportEngine.reportInfo[3], "");
        } else {
            EXPECT_EQ(jobs, std::vector<int16_t>{4});
            EXPECT_EQ(t.driver.focusedName(), "akoodi3");
        }
    }
    // While a report is produced only Esc counts, and it only asks to cancel.
    writeText(10);
    showReportView(*t, 1);
    // Showing the progress frame is enough to make the window count as producing a report. No
    // script is set for cdrex, since the letter key must not open it now.
    window().pbframe.setVisible(true);
    t.driver.pressKey('A');
    t.driver.pressKey(ui::kKeyEscape);
    EXPECT_EQ(t->reportEngine.reportCancelled, -1);
    EXPECT_TRUE(window().Picture2.visible());
}

}  // namespace
}  // namespace reports
