#pragma once
// The run-wide values of the register search lists.

#include <string>

namespace search {

struct SearchState {
    // The register the search window lists; entering the payment cards empties it.
    std::string searchKind;
};

}  // namespace search
