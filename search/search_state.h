#pragma once
// The run-wide values of the register search lists.

#include <cstdint>
#include <string>

namespace search {

struct SearchState {
    // The register the search window lists; entering the payment cards empties it.
    std::string searchKind;
    // -1 while a pick or preview from a search list is on its way back into the calling window,
    // whose code field then keeps the item shown; 0 otherwise.
    int16_t searchPickPending = 0;
};

}  // namespace search
