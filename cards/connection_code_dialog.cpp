#include "cards/connection_code_dialog.h"

#include "core/stand_in_call.h"

namespace cards {

namespace {
constexpr int kConnectionCodeCancelled = 3;
}  // namespace

ConnectionCodeDialog::ConnectionCodeDialog(ui::Application& app) : Form(app, "cdlii") {}

void ConnectionCodeDialog::design() {
    setCaption("PANKKIKORTTI");
    kt.setVisible(false);
}

void ConnectionCodeDialog::ask(core::Till& till, const std::function<void(int step)>& saveStep) {
    core::recordStandInCall(till, "cdlii.Show", caption());
    saveStep(kConnectionCodeCancelled);
}

}  // namespace cards
