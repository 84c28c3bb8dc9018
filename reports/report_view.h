#pragma once
// Leaving the report view back to the limit view of the report window.
//
// Until the report viewer is built, rapexit records its call as "cfrap.rapexit" with the focus
// flag as its detail and hides the progress frame pbframe; nothing else of the view exists yet.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// focusFlag 0: the report name field takes the focus.
void rapexit(core::Till& till, int16_t focusFlag);

}  // namespace reports
