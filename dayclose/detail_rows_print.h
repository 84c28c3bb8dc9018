#pragma once
// What becomes of the day close's detail rows once written: DAL00.EXE sorts them by party while
// the user is asked whether to print the detail pages; after a Yes, and once the sort has ended,
// the pages are printed (reports/detail_pages.h). The file is deleted in every case.
//
// A sort that could not start, failed or was stopped is reported; the pages are then printed
// unsorted only when the user says Yes after that report.

#include <cstdint>

namespace core {
struct Till;
}

namespace dayclose {

// `hasRows`: the file holds at least one detail row; without one nothing is sorted or asked.
void printDetailRows(core::Till& till, int16_t level, bool hasRows);

}  // namespace dayclose
