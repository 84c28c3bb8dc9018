#include "customers/benefit_window.h"

#include "core/main_window.h"

namespace customers {

BenefitWindow::BenefitWindow(ui::Application& app) : Form(app, "cfase") {}

void BenefitWindow::design() {
    core::attachToMainWindow(*this);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
    aselista.setVisible(false);
}

}  // namespace customers
