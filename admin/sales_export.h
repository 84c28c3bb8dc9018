#pragma once
// The sales export of the day close: the day's sale lines appended to the file that "DataOut" of
// section "Asiakas" names (the path as read), for a program outside the till. Each sale line "M"
// or "m" of the day close's selection DALMOTAP.TMP (work folder) becomes one 68-column line and
// CR LF: the date "YYMMDD", the customer's key name (25; blanks for a sale without customer), the
// product code or the export identifier after "ID=" in the product's notes (13), the unit price
// without VAT (12, two decimals) and the quantity (12, its shortest form), both right-aligned.
//
// "DataOut" empty exports nothing. An absent selection is left behind empty and adds nothing. The
// export runs outside the write-mode bracket and only ever grows the file; the lines of a day are
// appended whole or not at all. A file that cannot be opened or written, and a line whose figure
// does not fit its twelve columns (left out rather than cut), are named in a message, and the day
// close goes on.

namespace core {
struct Till;
}  // namespace core

namespace admin {

void writeDataOutExport(core::Till& till);

}  // namespace admin
