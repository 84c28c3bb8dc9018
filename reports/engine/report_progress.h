#pragma once
// The progress of a report family's pass: the bar and the window system move only when the whole
// percent changes, which is also the one moment a cancel from the report window is seen.

#include <cstdint>

namespace core {
struct Till;
}

namespace ui {
class ListBox;
}

namespace reports::engine {

// The report window as the passes of a run reach it. The window is built above the engine, so it
// registers itself when it is created (ReportEngineState::runView); a till without it shows no
// progress and sees no cancel.
class ReportRunView {
  public:
    // The progress bar at the percent.
    virtual void showRunProgress(int percent) = 0;
    // The window drawn again with what the pass has changed in it (its help line).
    virtual void redrawRun() = 0;
    // A cancel was seen: the window goes back from the report view to its limit view.
    virtual void leaveCancelledRun(core::Till& till) = 0;
    // The hidden list a customer's lines gather in before they are written (raplistb).
    virtual ui::ListBox* customerLineList() = 0;

  protected:
    ~ReportRunView() = default;
};

// Counts one item of the pass (run.progressCount of run.progressExpected). False when the user
// cancelled: the window is then back in its limit view and the family must end at once.
bool advanceProgress(core::Till& till);
// The same for `items` items counted together (a batch of lines), looked at once.
bool advanceProgress(core::Till& till, int32_t items);

}  // namespace reports::engine
