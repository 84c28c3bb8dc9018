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

// Switches the right half of the report window to the report view: mode 0 before a run, without
// drawing; mode 1 shows the report text left by the last run.
//
// STAND-IN until the report viewer is built: records its call ("showReportView", detail the mode);
// nothing is shown.
void showReportView(core::Till& till, int16_t mode);

}  // namespace reports
