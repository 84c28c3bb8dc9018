/*
 * Cuts the amount, the total and the VAT percent out of an invoice line by fixed columns, counted
 * from 1, so that column 96 is line[95].
 */
#include "invoicing/invoice_line_figures.h"

#include <string>

#include "platform/text.h"

namespace invoicing {

namespace {

// A field that does not parse counts as zero, so text lines need no separate check.
platform::Currency invoiceLineAmountIn(std::string_view line, long column, long width) {
    return platform::Currency::parse(platform::mid(line, column, width))
        .value_or(platform::Currency());
}

}  // namespace

InvoiceLineFigures invoiceLineFigures(std::string_view line) {
    // Column 96 only the wide layout fills, with the last digit of its line total.
    const bool wide = line.size() >= 96 && static_cast<unsigned char>(line[95]) > ' ';
    InvoiceLineFigures figures;
    figures.amount = wide ? invoiceLineAmountIn(line, 73, 12) : invoiceLineAmountIn(line, 75, 10);
    figures.total = wide ? invoiceLineAmountIn(line, 85, 12) : invoiceLineAmountIn(line, 85, 11);
    figures.vatPercent = platform::leadingNumber(platform::mid(line, 97, 2));
    return figures;
}

bool hasVatColumn(std::string_view line) {
    return line.size() >= 97 && line[96] != ' ';
}

}  // namespace invoicing
