#pragma once
// The progress of a report family's pass: the bar and the window system move only when the whole
// percent changes, which is also the one moment a cancel from the report window is seen.

namespace core {
struct Till;
}

namespace reports::engine {

// Counts one item of the pass (run.progressCount of run.progressExpected). False when the user
// cancelled: the window is then back in its limit view and the family must end at once.
bool advanceProgress(core::Till& till);

}  // namespace reports::engine
