#include "cards/card_terms_dialog.h"

#include "core/stand_in_call.h"
#include "platform/text.h"

namespace cards {

using namespace platform::literals;

namespace {
constexpr int kTermsCancelled = 4;
}  // namespace

CardTermsDialog::CardTermsDialog(ui::Application& app) : Form(app, "cdkor") {}

void CardTermsDialog::design() {
    setCaption("Maksukortin käyttöehdot"_w);
    kysChk.setCaption("Saa kopioida");
}

void CardTermsDialog::ask(core::Till& till, const std::function<void(int step)>& saveStep) {
    core::recordStandInCall(till, "cdkor.Show", caption());
    saveStep(kTermsCancelled);
}

void CardTermsDialog::showCopyQuestion(core::Till& till) {
    core::recordStandInCall(till, "cdkor.copyQuestion", caption());
}

}  // namespace cards
