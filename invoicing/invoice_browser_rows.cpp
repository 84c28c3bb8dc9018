/*
 * Builds the texts of the browser's list and view, and the arithmetic of its scrolling. A
 * document's print lines are put under the heading rows, the row count then sets the scroll bar,
 * and the bar's value chooses the page. Rows are indexed from 0 but scroll values from 1.
 */
#include "invoicing/invoice_browser_rows.h"

#include <algorithm>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "platform/text.h"

namespace invoicing {

namespace {

using namespace platform::literals;

constexpr int16_t kListedStemWidth = 10;

std::string invoiceViewRule() {
    return " " + std::string(84, '-') + " ";
}

}  // namespace

std::string invoiceListRow(std::string_view fileName, double date) {
    // A name without a dot is kept whole, since find then gives npos.
    const std::string_view stem = fileName.substr(0, fileName.find('.'));
    return core::padRight(stem, kListedStemWidth) + core::formatDateShort(date);
}

std::vector<std::string> invoiceViewHeadingRows() {
    return {
        invoiceViewRule(),
        " TUOTEKOODI    TUOTTEEN NIMITYS      TOIMITUSVIITE    MÄÄRÄ   A-HINTA  ALE%  YHTEENSÄ "_w,
        invoiceViewRule(), ""};
}

std::vector<std::string> invoiceDocumentViewRows(const std::vector<std::string>& printLines) {
    std::vector<std::string> rows = invoiceViewHeadingRows();
    rows.reserve(rows.size() + printLines.size());
    for (const std::string& line : printLines) rows.push_back(" " + line);
    return rows;
}

InvoiceViewScroll invoiceViewScroll(std::size_t rowCount) {
    InvoiceViewScroll scroll;
    // Signed arithmetic matters for short views: 14 rows give 14 - 27 = -13, which is raised to 1.
    // With 100 rows the maximum is 96 and the opening 73.
    scroll.maximum = static_cast<long>(rowCount) - static_cast<long>(kInvoiceViewHeadingRows);
    scroll.opening =
        std::max(1L, static_cast<long>(rowCount) - static_cast<long>(kInvoiceViewBodyRows));
    scroll.drawAtOnce = scroll.maximum == 1;
    return scroll;
}

std::vector<std::string> invoiceViewPage(const std::vector<std::string>& rows, long firstRow) {
    std::vector<std::string> page;
    page.reserve(kInvoiceViewHeadingRows + kInvoiceViewBodyRows);
    for (std::size_t n = 0; n < kInvoiceViewHeadingRows && n < rows.size(); ++n)
        page.push_back(rows[n]);
    const InvoiceViewPageRows body = invoiceViewPageRows(rows.size(), firstRow);
    for (long n = body.first; n <= body.last; ++n)
        page.push_back(rows[static_cast<std::size_t>(n)]);
    for (long n = 0; n < body.blanks; ++n) page.emplace_back(kInvoiceViewWidth, ' ');
    return page;
}

InvoiceViewPageRows invoiceViewPageRows(std::size_t rowCount, long firstRow) {
    InvoiceViewPageRows body;
    // Indexes 0 to 3 are headings, so value 1 means index 4.
    body.first = firstRow + 3;
    body.last = std::min(body.first + 25, static_cast<long>(rowCount) - 1);
    // Body rows and blanks add up to 27: 14 rows from value 1 take indexes 4 to 13, ten rows, and
    // 26 - 9 = 17 blanks.
    body.blanks = 26 - (body.last - body.first);
    return body;
}

}  // namespace invoicing
