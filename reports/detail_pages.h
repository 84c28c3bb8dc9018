#pragma once
// The bookkeeping detail pages: the detail rows DALMO.TXT of the program folder, sorted by party,
// printed as one print job per party. Each party's pages are written to the page file DALMO.txt
// of the program folder (reports/detail_page_lines.h), at levels 7 and 9 sorted by the sorter
// DAL00.EXE and their equal products merged through DALMO.TMX, and handed to the print program
// DAL01.EXE; the next party's pages are written once that job has ended, and the run returns
// only when the last one has, since the caller then deletes the file of the same name.
//
// The rows are read from DALMO.TMP, the name DALMO.TXT is moved to, which is deleted at the end.
// From the reports Esc at a change of the progress stops the run, removing the page file and
// DALMO.TMP; the day close cannot be cancelled. A print program that cannot be started or fails
// is reported once and the parties after it are not printed; a merge whose sort failed is
// reported and merges the lines as they stand.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// Levels 6 to 10; any other prints nothing.
void printDetailPages(core::Till& till, int16_t level);

}  // namespace reports
