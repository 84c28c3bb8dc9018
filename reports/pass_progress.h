#pragma once
// The progress of a long pass in the report window: its help line, the progress bar PB, and the
// window system let run only when the whole percentage changes, which is also the one moment a
// cancel from the report window is seen.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

class ReportWindow;

// Whether the pass lets the window system run when the percentage changes. The day close's
// passes withhold the events: nothing can be cancelled or switched to while it closes the day.
enum class PassEvents { letThrough, withheld };

class PassProgress {
  public:
    // Shows the help text and lets the window system run once. Does nothing when not `shown`
    // (the day close has no progress).
    PassProgress(core::Till& till, bool shown, int16_t helpNumber, int64_t total,
                 PassEvents events = PassEvents::letThrough);

    // Counts one step of `total`; false when the user has cancelled the report. Inline up to the
    // next change of the percentage: a pass steps once for each record of a year's journal.
    bool step() {
        if (!shown_ || total_ <= 0) return true;
        if (++counter_ < nextChange_) return true;
        return percentChanged();
    }

  private:
    bool percentChanged();

    core::Till& till_;
    bool shown_;
    bool eventsLetThrough_;
    int64_t total_;
    int64_t counter_ = 0;
    // The count at which the rounded percentage next changes; no division per step before it.
    int64_t nextChange_ = 1;
    int lastPercent_ = -1;
    ReportWindow* window_ = nullptr;
};

// What a cancelled pass does after closing its work files: back to the limit view of the report
// window and the report module.
void leaveCancelledPass(core::Till& till);

}  // namespace reports
