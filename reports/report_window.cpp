#include "reports/report_window.h"

#include <string>

#include "core/limit_marks.h"
#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"

namespace reports {

ReportWindow::ReportWindow(ui::Application& app) : Form(app, "cfrap") {}

void ReportWindow::design() {
    core::attachToMainWindow(*this);
    pbframe.setVisible(false);
    raplistc.setVisible(false);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
}

void ReportWindow::rappo(core::Till& till) {
    if (akoodi3.tag().empty()) return;
    core::recordStandInCall(till, "cfrap.rappo", akoodi3.tag());
}

void ReportWindow::rapyht(core::Till& till, int16_t dimension) {
    core::recordStandInCall(till, "cfrap.rapyht", std::to_string(dimension));
    if (dimension != -1) return;
    if (ui::ListControl* rows = core::limitList(till)) {
        core::takeLimitMarks(*rows, [&till](const std::string& key, bool chosen) {
            if (chosen) {
                till.reports.chosenLimitKeys.insert(key);
            } else {
                till.reports.chosenLimitKeys.erase(key);
            }
        });
    }
}

}  // namespace reports
