#pragma once
// The rows of the invoice browser: a document's list row, the view rows of an invoice document
// and the page of the view that the scroll bar chooses. The view is a fixed-width page of 85
// columns: four heading rows that stay put and 27 body rows that scroll.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace invoicing {

inline constexpr std::size_t kInvoiceViewHeadingRows = 4;
inline constexpr std::size_t kInvoiceViewBodyRows = 27;
inline constexpr std::size_t kInvoiceViewWidth = 85;

// The list row of a document: its stem (the name up to the first ".") cut or filled to 10, then
// `date` as "dd.mm.yy" (a day number). The row is only what is shown; the file keeps its full name.
std::string invoiceListRow(std::string_view fileName, double date);

// The rule, the column heading, the rule again and an empty row.
std::vector<std::string> invoiceViewHeadingRows();

// The heading rows and one row per print-line record of a document (records 31 on, each of 84
// characters), the record after one blank: the heading and its rules begin with a blank, and
// the record's columns (the code at its first, the name at its 15th) stand under their headings.
std::vector<std::string> invoiceDocumentViewRows(const std::vector<std::string>& printLines);

// The scroll bar of a view of `rowCount` rows: it runs from 1 to rowCount - 4 and opens at the
// end of the document, so that its last 27 rows show. A view whose bar cannot move (maximum 1)
// is drawn at once, since no change of value will come to draw it.
struct InvoiceViewScroll {
    long maximum = 1;
    long opening = 1;
    bool drawAtOnce = false;
};
InvoiceViewScroll invoiceViewScroll(std::size_t rowCount);

// The 31 rows drawn for `firstRow` (1 = the first body row): the headings, the body rows from
// firstRow + 3 up to 26 further ones or the last, then rows of 85 blanks; more blank rows when
// the view ends before firstRow + 3.
std::vector<std::string> invoiceViewPage(const std::vector<std::string>& rows, long firstRow);

// Which rows that page takes of a view of `rowCount` rows: the body rows first to last (none when
// last < first) and the blank rows after them.
struct InvoiceViewPageRows {
    long first = 0;
    long last = -1;
    long blanks = 0;
};
InvoiceViewPageRows invoiceViewPageRows(std::size_t rowCount, long firstRow);

}  // namespace invoicing
