#pragma once
// What one line of an invoice text file (lasku.tmp, a customer's collective file) adds to the
// totals. Only an item line fills the amount columns; voucher, heading, text and blank lines read
// as zero at 0 %. A wide line (a total of a million or more) marks itself in column 96 and takes
// its amount from columns 73-84 and its total from 85-96; a normal one from 75-84 and 85-95.

#include <string_view>

#include "platform/currency.h"

namespace invoicing {

struct InvoiceLineFigures {
    platform::Currency amount;
    platform::Currency total;
    long vatPercent = 0;  // columns 97-98 as written; a damaged file may hold anything
};

InvoiceLineFigures invoiceLineFigures(std::string_view line);

// Whether column 97 (the VAT percent) is filled: the goods lines that the delivery-note form posts.
bool hasVatColumn(std::string_view line);

}  // namespace invoicing
