#include "reports/report_window.h"

#include "core/main_window.h"

namespace reports {

ReportWindow::ReportWindow(ui::Application& app) : Form(app, "cfrap") {}

void ReportWindow::design() {
    core::attachToMainWindow(*this);
    pbframe.setVisible(false);
    raplistc.setVisible(false);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
}

}  // namespace reports
