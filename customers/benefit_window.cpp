#include "customers/benefit_window.h"

#include <algorithm>

#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"

namespace customers {

BenefitWindow::BenefitWindow(ui::Application& app) : Form(app, "cfase") {}

void BenefitWindow::design() {
    core::attachToMainWindow(*this);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
    aselista.setVisible(false);
}

std::string BenefitWindow::tlux(const core::Till& till, const std::string& key) const {
    if (till.currentModule == '3') return " ";
    return std::find(selection.begin(), selection.end(), key) != selection.end() ? "X" : " ";
}

void BenefitWindow::aseyht(core::Till& till, int16_t mode) {
    core::recordStandInCall(till, "cfase.aseyht", std::to_string(mode));
}

}  // namespace customers
