/*
 * Turns the counted steps of a pass into a moving progress bar and a chance to cancel. step()
 * reaches percentChanged() only at the count held in nextChange_, and that call works out the next
 * such count. When the percentage differs from the one shown, it moves the bar, runs waiting
 * window events unless they are withheld, and then looks for a cancel.
 */
#include "reports/pass_progress.h"

#include "core/field_help.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "ui/application.h"

namespace reports {

namespace {
void letWindowSystemRun(core::Till& till) {
    engine::flushReportText(till);
    if (till.app != nullptr) till.app->doEvents();
}
}  // namespace

PassProgress::PassProgress(core::Till& till, bool shown, int16_t helpNumber, int64_t total,
                           PassEvents events)
    : till_(till),
      shown_(shown),
      eventsLetThrough_(events == PassEvents::letThrough),
      total_(total) {
    if (!shown_) return;
    if (till.app != nullptr) {
        window_ = till.app->existingForm<ReportWindow>();
    }
    core::showFieldHelp(till, helpNumber);
    if (eventsLetThrough_) letWindowSystemRun(till);
}

bool PassProgress::percentChanged() {
    // Rounded half up: percent p is reached at (2p - 1) x total / 200 steps.
    const auto percent = static_cast<int>((counter_ * 200 + total_) / (total_ * 2));
    // Rounded up to a whole count: with 400 steps, 0 percent gives (400 + 199) / 200 = 2, and step
    // 2 is the first that rounds to 1 percent.
    nextChange_ = ((2 * percent + 1) * total_ + 199) / 200;
    const int shown = window_ != nullptr ? window_->PB.value() : lastPercent_;
    if (percent == shown) return true;
    lastPercent_ = percent;
    if (window_ != nullptr) window_->PB.setValue(percent);
    if (!eventsLetThrough_) return true;
    letWindowSystemRun(till_);
    return till_.reportEngine.reportCancelled != -1;
}

void leaveCancelledPass(core::Till& till) {
    rapexit(till, 0);
    core::switchModule(till, core::kReportsJob);
}

}  // namespace reports
