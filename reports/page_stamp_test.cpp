#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/report_print.h"
#include "devices/devices_state.h"
#include "platform/page_printer.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/catalogue_report_fixture.h"
#include "tests/support/recording_printers.h"
#include "ui/key_codes.h"

namespace reports {
namespace {

// A printer page of 120 units and lines of 10: two report lines a page, so that a short report
// has a second page.
constexpr platform::PageMeasure kTwoLines{120, 10};
constexpr int32_t kPageLines = 2;

// Record 1 as page `page` shows it, made by hand: the report's "1" at the end of its page field
// becomes the page's number, right-aligned in the five columns that end there.
std::string numberedByHand(std::string record, std::size_t fieldEnd, const std::string& page) {
    record.replace(fieldEnd - 5, 5, std::string(5 - page.size(), ' ') + page);
    return record;
}

// Reports whose name the header rewrites shorter than its 27 columns (83 with the bonus percent,
// 76 with the data version) end their page field before column 98: the viewer and the print
// program write the page's number over that field, once, and leave the rest of the line blank.
TEST(PageStamp, StandsOverTheReportsOwnPageFieldInTheViewAndThePrint) {
    for (const int16_t number : {83, 76, 15}) {
        SCOPED_TRACE(number);
        testing_support::CatalogueReportFixture f;
        testing_support::RecordingPagePrinter printer;
        printer.page = kTwoLines;
        f.t->devices.pagePrinter = &printer;
        f.aDayOfTrade();
        const std::vector<std::string> text = f.run(number);
        ASSERT_GE(text.size(), 9u);
        const std::string& first = text.front();
        ASSERT_EQ(first.size(), 98u);
        const std::size_t fieldEnd = first.find_last_not_of(' ') + 1;
        ASSERT_EQ(first.substr(fieldEnd - 7, 7), "      1");
        if (number == 15) {
            EXPECT_EQ(fieldEnd, 98u);
        } else {
            EXPECT_LT(fieldEnd, 98u);
        }

        // The printed pages: page 1 as the report wrote it, page 2 numbered 2 in the same place.
        const std::vector<std::string> one = companions::printedLines(text, 7, kPageLines);
        ASSERT_FALSE(one.empty());
        EXPECT_EQ(one.front(), first);
        const std::vector<std::string> two = companions::printedLines(text, 9, kPageLines);
        ASSERT_FALSE(two.empty());
        EXPECT_EQ(two.front(), numberedByHand(first, fieldEnd, "2"));

        // The viewer: page 1 at the top, page 2 one line further down.
        showReportView(*f.t, 1);
        ReportWindow& window = reportWindow(*f.t);
        EXPECT_EQ(window.Picture2.lines().at(0).substr(2, 98), first);
        f.t.driver.pressKey(ui::kKeyDown);
        f.t.driver.pressKey(ui::kKeyDown);
        EXPECT_EQ(f.t->reports.view.firstLine, 9);
        EXPECT_EQ(window.Picture2.lines().at(0).substr(2, 98),
                  numberedByHand(first, fieldEnd, "2"));
        rapexit(*f.t, 1);
    }
}

}  // namespace
}  // namespace reports
