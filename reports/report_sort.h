#pragma once
// The in-program sort of the report text DALMO.txt of the work folder, and of the work copy
// DALMO.PKS of the unsent card transactions.
//
// A report sort orders the data lines, record 7 up to the one before the first blank line (or the
// last record), by one column; the header, that blank line and the totals after it keep their
// places. One key per line goes to DALMO.key, the lines themselves to DALMO.out, both of the work
// folder and both deleted at the start and the end. The text is rewritten only once the keys are
// sorted, so a sort that cannot write its files leaves the lines as they were.
//
// The order, for the user: a column starting at position 10 or later whose entries all begin with
// a digit, a blank, a sign or another character up to "9" comes out largest first (by value when
// an entry begins with "-", else by text); any other column comes out ascending by text.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}

namespace reports {

// The column the user chose: the heading word and the heading line (record 4 of the text).
struct SortColumn {
    std::string word;
    std::string heading;
};

// column > 0: sorts the text by `chosen`, whose word begins at that position of the heading;
// 0: reverses the data lines; both end by redrawing the report view from the top. Below 0: sorts
// DALMO.PKS ascending by card type and archive reference and shows nothing; the sorted copy is
// renamed over the file in one step.
// False when a file could not be read or written: a message has named it, and neither the
// report text nor DALMO.PKS has changed its order.
bool sortRecordFile(core::Till& till, int16_t column, const SortColumn& chosen = {});

}  // namespace reports
