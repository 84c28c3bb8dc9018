#include "invoicing/invoice_browser_rows.h"

#include <gtest/gtest.h>

#include "platform/day_number.h"
#include "platform/text.h"

namespace invoicing {
namespace {

using namespace platform::literals;

TEST(InvoiceBrowserRows, ListRowShowsTheStemCutToTenAndTheFileDate) {
    const double date = platform::dayNumber(2026, 3, 7);
    const struct {
        const char* name;
        const char* row;
    } cases[] = {
        {"00042.lku", "00042     07.03.26"},
        {"00042.LKU", "00042     07.03.26"},
        {"A123456789.lkx", "A12345678907.03.26"},
        // A longer stem is only shown cut: the file keeps its name for showing and deleting.
        {"A1234567890.lku", "A12345678907.03.26"},
        {"x.y.lku", "x         07.03.26"},
    };
    for (const auto& c : cases) EXPECT_EQ(invoiceListRow(c.name, date), c.row) << c.name;
}

TEST(InvoiceBrowserRows, DocumentRowsAreTheHeadingsAndEachPrintLineUnderThem) {
    const std::string rule = " " + std::string(84, '-') + " ";
    const std::string line1(84, 'a');
    const std::string line2 = std::string(83, ' ') + "b";
    const std::vector<std::string> rows = invoiceDocumentViewRows({line1, line2});
    const std::vector<std::string> expected = {
        rule,
        " TUOTEKOODI    TUOTTEEN NIMITYS      TOIMITUSVIITE    MÄÄRÄ   A-HINTA  ALE%  YHTEENSÄ "_w,
        rule,
        "",
        " " + line1,
        " " + line2};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows[1].size(), kInvoiceViewWidth + 1);

    // An item line of the document: the code in 14 columns, then the name; the body's rule of 84
    // dashes from the first column.
    const std::string item = "1234567890123 TUOTE" + std::string(65, ' ');
    const std::string bodyRule(84, '-');
    const std::vector<std::string> shown = invoiceDocumentViewRows({item, bodyRule});
    EXPECT_EQ(shown[4].find("1234567890123"), shown[1].find("TUOTEKOODI"));
    EXPECT_EQ(shown[4].find("TUOTE", 14), shown[1].find("TUOTTEEN"));
    EXPECT_EQ(shown[5], shown[0].substr(0, kInvoiceViewWidth));
}

TEST(InvoiceBrowserRows, ScrollBarRunsToRowsLessFourAndOpensAtTheEnd) {
    const struct {
        std::size_t rows;
        long maximum;
        long opening;
        bool drawAtOnce;
    } cases[] = {
        {14, 10, 1, false},  // a document of 40 records: ten print lines
        {5, 1, 1, true},     // one print line: the bar cannot move
        {27, 23, 1, false},  // still fits from the top
        {28, 24, 1, false}, {29, 25, 2, false}, {100, 96, 73, false},
    };
    for (const auto& c : cases) {
        const InvoiceViewScroll scroll = invoiceViewScroll(c.rows);
        EXPECT_EQ(scroll.maximum, c.maximum) << c.rows;
        EXPECT_EQ(scroll.opening, c.opening) << c.rows;
        EXPECT_EQ(scroll.drawAtOnce, c.drawAtOnce) << c.rows;
    }
}

TEST(InvoiceBrowserRows, PageIsTheHeadingsAndTwentySevenBodyRows) {
    std::vector<std::string> rows = invoiceViewHeadingRows();
    for (int n = 0; n < 96; ++n) rows.push_back("row " + std::to_string(n));
    const std::string blank(kInvoiceViewWidth, ' ');
    const struct {
        std::size_t rowCount;
        long firstRow;
        int firstShown;  // -1: no body row
        int shown;
    } cases[] = {
        {14, 1, 0, 10},     // short document: its ten rows, then blanks
        {100, 1, 0, 26},    // a full page: 26 rows and a blank one
        {100, 73, 72, 24},  // the opening of a long document
        {100, 96, 95, 1},   // the bar at its maximum: the last row alone
        {4, 1, -1, 0},      // no print lines at all
    };
    for (const auto& c : cases) {
        const std::vector<std::string> view(rows.begin(),
                                            rows.begin() + static_cast<long>(c.rowCount));
        const std::vector<std::string> page = invoiceViewPage(view, c.firstRow);
        ASSERT_EQ(page.size(), kInvoiceViewHeadingRows + kInvoiceViewBodyRows) << c.rowCount;
        for (std::size_t n = 0; n < kInvoiceViewHeadingRows; ++n) EXPECT_EQ(page[n], rows[n]);
        for (int n = 0; n < 27; ++n) {
            const std::string expected =
                n < c.shown ? "row " + std::to_string(c.firstShown + n) : blank;
            EXPECT_EQ(page[kInvoiceViewHeadingRows + static_cast<std::size_t>(n)], expected)
                << c.rowCount << " from " << c.firstRow << " row " << n;
        }
    }
}

}  // namespace
}  // namespace invoicing
