#include "reports/report_view.h"

#include <string>

#include "core/stand_in_call.h"
#include "core/till.h"
#include "reports/report_window.h"
#include "ui/application.h"

namespace reports {

void rapexit(core::Till& till, int16_t focusFlag) {
    core::recordStandInCall(till, "cfrap.rapexit", std::to_string(focusFlag));
    if (till.app == nullptr) return;
    if (ReportWindow* window = till.app->existingForm<ReportWindow>()) {
        window->pbframe.setVisible(false);
    }
}

void showReportView(core::Till& till, int16_t mode) {
    core::recordStandInCall(till, "showReportView", std::to_string(mode));
}

}  // namespace reports
