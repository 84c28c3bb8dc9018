#pragma once
// The progress of a report family's pass: the bar and the window system move only when the whole
// percent changes, which is also the one moment a cancel from the report window is seen.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports::engine {

// Counts one item of the pass (run.progressCount of run.progressExpected). False when the user
// cancelled: the window is then back in its limit view and the family must end at once.
bool advanceProgress(core::Till& till);
// The same for `items` items counted together (a batch of lines), looked at once.
bool advanceProgress(core::Till& till, int32_t items);

}  // namespace reports::engine
