#pragma once
// The run-wide values of the register search lists: the register listed, what the calling window
// prepared for the one open search, the record range being listed, and the key record the list
// read last.

#include <cstdint>
#include <string>

#include "core/key_record.h"

namespace search {

struct SearchState {
    // The register the search window lists; entering the payment cards empties it.
    std::string searchKind;
    // -1 while a pick or preview from a search list is on its way back into the calling window,
    // whose code field then keeps the item shown; 0 otherwise.
    int16_t searchPickPending = 0;
    // The calling field's text at the opening, right-trimmed; not empty turns the list into the
    // filtered kind. Emptied when the search window closes.
    std::string searchFieldText;
    // Modifier state of the key that opened the list; above 0 lists passive entries too. A click
    // on an arrow label leaves it as the previous opening set it.
    int16_t searchShiftState = 0;
    // First and last record of the range being listed: item index entries for products and
    // persons, DALMO.006 positions for keys. First above last: nothing to list.
    int32_t searchRangeFirst = 0;
    int32_t searchRangeLast = 0;
    // The key record the list read last, as the rows show it.
    core::KeyRecord keyDisplayRecord;
};

}  // namespace search
