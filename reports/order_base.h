#pragma once
// The order base DALMO.tmp of the work folder: the rows of the customers' orders, the suppliers'
// order books or the offers, rebuilt for the order base reports.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// Deletes and rebuilds DALMO.tmp for the mode (reports/order_base_sort.h: 1 orders, 2 and 3
// order books in the period's weeks, 4 offers): every row of the data folder's files of the kind,
// read in the order of their sorted names, that passes the ticked limit boxes of the report
// window, sorted by the mode's key and written once. Shows help 96 and the share of files read in
// the progress bar, lets no events through and cannot be cancelled. Only reads the data files.
void buildOrderBase(core::Till& till, int16_t mode);

}  // namespace reports
