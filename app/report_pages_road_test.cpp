// The printed pages are the report viewer's: a report text of three pages is paged in the view,
// each page is printed alone by "Tulostaa tämän sivun" and then all of them by "Tulostaa kaikki
// sivut", through the real print program into a spool; every printed page begins with the header
// and the page number the view shows and goes on with the records the view shows under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/spooled_print.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app {
namespace {

// Without a page printer the view counts 74 report lines a page, as the print program does with
// its spool: 6 header records, then pages of records 7-80, 81-154 and 155-164.
constexpr int kRecords = 164;
constexpr int kPageLines = 74;

class ReportPagesRoad : public ::testing::Test {
  protected:
    ReportPagesRoad() {
        t.hooks.switchModule = [](core::Till&, int16_t) {};
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
        core::replaceTextFile(*t, t->programFolder + "DAL01.EXE", "");
        t.launcher.onStart = [this](const testing_support::StartedCompanion& started) {
            EXPECT_EQ(testing_support::printIntoSpool(NOXWIN_PRINTER, started, spool), 0);
        };
        core::mainWindow(*t).show();
        window().show();
        std::string bytes;
        for (int n = 1; n <= kRecords; ++n) bytes += record(n) + "\r\n";
        core::replaceTextFile(*t, t->workFolder + "DALMO.txt", bytes);
    }

    // Record n of the text: "OTSAKE n" in the header, "RIVI n" below, the page field "      1"
    // ending record 1.
    static std::string record(int n) {
        std::string line = (n <= 6 ? "OTSAKE " : "RIVI ") + std::to_string(n);
        line.resize(98, ' ');
        if (n == 1) line.replace(91, 7, "      1");
        return line;
    }

    reports::ReportWindow& window() { return reports::reportWindow(*t); }

    // The rows the view shows, without the two columns it draws them from.
    std::vector<std::string> viewRows() {
        std::vector<std::string> rows;
        for (const std::string& row : window().Picture2.lines()) rows.push_back(row.substr(2));
        return rows;
    }

    // Any key but the view's own asks what next; Down `downs` times and Enter choose.
    std::string print(int downs) {
        t.driver.whenModal("cdrex", [&] {
            for (int down = 0; down < downs; ++down) t.driver.pressKey(ui::kKeyDown);
            t.driver.pressKey(ui::kKeyReturn);
        });
        const std::string before = testing_support::readBytes(spool);
        t.driver.pressKey('A');
        return testing_support::readBytes(spool).substr(before.size());
    }

    testing_support::TestTill t;
    const std::string spool = t.folder->file("spool.prn");
};

std::vector<std::string> linesOf(const std::string& spooled) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < spooled.size();) {
        const std::size_t end = spooled.find("\r\n", at);
        lines.push_back(spooled.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST_F(ReportPagesRoad, EachPrintedPageIsThePageInView) {
    reports::showReportView(*t, 1);
    ASSERT_EQ(t->reports.view.pageLines, kPageLines);
    ASSERT_EQ(window().Scr.max(), 3);
    std::string pages;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        window().Scr.setValue(page);
        const std::vector<std::string> shown = viewRows();
        // The view: the header with the page's number, then the page's first records.
        const int first = 7 + (page - 1) * kPageLines;
        EXPECT_EQ(shown[0].substr(93), "    " + std::to_string(page));
        EXPECT_EQ(shown[6], record(first));

        const std::string printed = print(3);
        EXPECT_EQ(t->reports.view.afterReportChoice, reports::AfterReportChoice::printThisPage);
        const std::vector<std::string> lines = linesOf(printed);
        const int last = std::min(kRecords, first + kPageLines - 1);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(6 + last - first + 1));
        // The printed page begins as the view shows it: header, page number, its first rows.
        for (std::size_t row = 0; row < std::min<std::size_t>(26, lines.size()); ++row) {
            EXPECT_EQ(lines[row], shown[row]) << row;
        }
        EXPECT_EQ(lines.back(), record(last));
        pages += (page > 1 ? "\f" : "") + printed;
    }
    // All pages: the same three pages, one after another.
    window().Scr.setValue(1);
    EXPECT_EQ(print(2), pages);
    EXPECT_EQ(t->reports.view.afterReportChoice, reports::AfterReportChoice::printAllPages);
}

}  // namespace
}  // namespace app
