#include "reports/report_window.h"

namespace reports {

ReportWindow::ReportWindow(ui::Application& app) : Form(app, "cfrap") {
    for (int i : {0, 1, 4}) pvmin.add(i);
}

}  // namespace reports
