#include "reports/report_window.h"

#include <string>

#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"

namespace reports {

ReportWindow::ReportWindow(ui::Application& app) : Form(app, "cfrap") {}

void ReportWindow::design() {
    core::attachToMainWindow(*this);
    pbframe.setVisible(false);
    raplistc.setVisible(false);
    raplista.setVisible(false);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
}

void ReportWindow::rapyht(core::Till& till, int16_t dimension) {
    core::recordStandInCall(till, "cfrap.rapyht", std::to_string(dimension));
}

}  // namespace reports
