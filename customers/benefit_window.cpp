#include "customers/benefit_window.h"

namespace customers {

BenefitWindow::BenefitWindow(ui::Application& app) : Form(app, "cfase") {
    for (int i : {2, 3}) pvmin.add(i);
}

}  // namespace customers
