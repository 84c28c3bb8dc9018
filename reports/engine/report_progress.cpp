/*
 * Counts the items of a pass and, when the rounded percent changes, moves the bar, writes out
 * pending text and lets window events run. A cancel is looked for only after those events, so
 * callers must check each result and stop on false.
 */
#include "reports/engine/report_progress.h"

#include <cmath>

#include "core/module_switch.h"
#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "ui/application.h"

namespace reports::engine {

namespace {

// A count one inside each rounding edge is far enough from it for any error of the division.
ReportRunState::ProgressStretch stretchOf(int percent, double expected) {
    // For 50 percent of 1000 items this gives 496 to 504. With 50 items, 10 percent gives 6 to 4,
    // an empty stretch, so each step divides.
    return {expected, percent, std::ceil((percent - 0.5) * expected / 100) + 1,
            std::floor((percent + 0.5) * expected / 100) - 1};
}

bool inStretch(const ReportRunState& run) {
    const auto& stretch = run.progressStretch;
    return stretch.expected == run.progressExpected && stretch.percent == run.shownPercent &&
           run.progressCount >= stretch.lowest && run.progressCount <= stretch.highest;
}

}  // namespace

bool advanceProgress(core::Till& till) {
    return advanceProgress(till, 1);
}

bool advanceProgress(core::Till& till, int32_t items) {
    auto& run = till.reportEngine.run;
    run.progressCount += items;
    if (run.progressExpected <= 0 || till.app == nullptr) return true;
    // Passes count hundreds of thousands of items, the percent changes a hundred times.
    if (inStretch(run)) return true;
    const int percent =
        static_cast<int>(std::lround(run.progressCount / run.progressExpected * 100));
    run.progressStretch = stretchOf(percent, run.progressExpected);
    if (percent == run.shownPercent) return true;
    run.shownPercent = percent;
    // Without a window the percent is still remembered, but no events run.
    ReportRunView* view = till.reportEngine.runView;
    if (view == nullptr) return true;
    view->showRunProgress(percent);
    flushReportText(till);
    till.app->doEvents();
    if (till.reportEngine.reportCancelled != -1) return true;
    run.cancelled = true;
    view->leaveCancelledRun(till);
    core::switchModule(till, core::kReportsJob);
    return false;
}

}  // namespace reports::engine
