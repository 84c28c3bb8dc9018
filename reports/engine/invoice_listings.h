#pragma once
// The invoice listings: the open invoices by due date (report 82), read from the invoice files of
// the data folder and sorted by the sorter companion; and the period's invoice postings of the
// journal selection joined with their invoice files (79 all of them, 80 only those still open).

#include <string>

namespace core {
struct Till;
}

namespace reports::engine {

// Report 82. The invoice lines, the total, then the sort: the run waits for DAL00.EXE, and one
// that cannot start, fails or is stopped leaves the lines unsorted and is told of. An invoice
// whose due date is no date "dd.mm.yyyy" is left out and named after the run.
void runOpenInvoices(core::Till& till);

// Reports 79 and 80; nothing for an empty selection.
void runInvoicePostings(core::Till& till);

// A due date "dd.mm.yyyy" as "yyyy-mm-dd"; "" when it is no such date of the calendar.
std::string isoDueDate(std::string_view dueDate);

}  // namespace reports::engine
