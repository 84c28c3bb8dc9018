#include "reports/engine/report_progress.h"

#include <cmath>

#include "core/module_switch.h"
#include "core/till.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "ui/application.h"

namespace reports::engine {

bool advanceProgress(core::Till& till) {
    auto& run = till.reportEngine.run;
    run.progressCount += 1;
    if (run.progressExpected <= 0 || till.app == nullptr) return true;
    const int percent =
        static_cast<int>(std::lround(run.progressCount / run.progressExpected * 100));
    if (percent == run.shownPercent) return true;
    run.shownPercent = percent;
    ReportWindow* window = till.app->existingForm<ReportWindow>();
    if (window == nullptr) return true;
    window->PB.setValue(percent);
    till.app->doEvents();
    if (till.reports.reportCancelled != -1) return true;
    run.cancelled = true;
    rapexit(till, 0);
    core::switchModule(till, core::kReportsJob);
    return false;
}

}  // namespace reports::engine
