#pragma once
// The run-wide values of the register search: what the calling window prepared for the one open
// search, the record range being listed, and the key record the list read last.

#include <cstdint>
#include <string>

#include "core/key_record.h"

namespace search {

struct SearchState {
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
    // The key record read last while the list was filled, as the rows show it.
    core::KeyRecord keyDisplayRecord;
};

}  // namespace search
