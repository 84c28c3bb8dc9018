#include "customers/benefit_window.h"

#include <algorithm>

#include "core/limit_marks.h"
#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"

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
    if (mode != 0) return;
    if (ui::ListControl* rows = core::limitList(till)) {
        core::takeLimitMarks(*rows, [this](const std::string& key, bool chosen) {
            const auto found = std::find(selection.begin(), selection.end(), key);
            if (chosen && found == selection.end()) selection.push_back(key);
            if (!chosen && found != selection.end()) selection.erase(found);
        });
    }
}

void BenefitWindow::htarjlue(core::Till& till) {
    core::recordStandInCall(till, "cfase.htarjlue", platform::trimRight(akoodi4.text()));
}

ui::TextBox* BenefitWindow::periodDateField(core::PeriodField field) {
    switch (field) {
        case core::PeriodField::BenefitStart:
            return &pvmin[2];
        case core::PeriodField::BenefitEnd:
            return &pvmin[3];
        default:
            return nullptr;
    }
}

}  // namespace customers
