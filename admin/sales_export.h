#pragma once
// The sales export of the day close: the day's sale lines appended to the file that "DataOut" of
// section "Asiakas" names (the path as read), for a program outside the till. Each sale line "M"
// or "m" of the day close's selection DALMOTAP.TMP (work folder) becomes one 68-column line and
// CR LF: the date "YYMMDD", the customer's key name (25; blanks for a sale without customer), the
// product code or the export identifier after "ID=" in the product's notes (13), the unit price
// without VAT (12, two decimals) and the quantity (12, its shortest form), both right-aligned.
//
// "DataOut" empty exports nothing. An absent selection is left behind empty and adds nothing. The
// export only reads the data files and only ever grows its file; the lines of a day are appended
// whole or not at all, in a write-mode bracket so that tills closing together append one after
// the other. A file that cannot be opened or written, and a line whose figure
// does not fit its twelve columns (left out rather than cut), are named in a message, and the day
// close goes on.

#include "dayclose/export_batch.h"

namespace core {
struct Till;
}  // namespace core

namespace admin {

// The day's lines, composed without writing to the export file; no path when "DataOut" is empty
// or the selection cannot be read (its message then says so).
dayclose::ExportBatch composeDataOutExport(core::Till& till);
// Appends them by the appender and names what could not be exported.
void appendDataOutExport(core::Till& till, const dayclose::ExportBatch& batch,
                         dayclose::ExportAppender& appender);

}  // namespace admin
