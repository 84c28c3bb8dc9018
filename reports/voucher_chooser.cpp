#include "reports/voucher_chooser.h"

#include "core/till.h"
#include "ui/application.h"

namespace reports {

VoucherChooser::VoucherChooser(ui::Application& app) : Form(app, "cdtos") {}

void VoucherChooser::design() {
    setCaption("Valitse tosite");
}

std::string chosenVoucherRow(core::Till& till) {
    if (till.app == nullptr) return {};
    const VoucherChooser* chooser = till.app->existingForm<VoucherChooser>();
    if (chooser == nullptr || chooser->tag().empty()) return {};
    return chooser->List1.list(chooser->List1.listIndex());
}

void forgetVoucherChoice(core::Till& till) {
    if (till.app == nullptr) return;
    if (VoucherChooser* chooser = till.app->existingForm<VoucherChooser>()) chooser->setTag("");
}

}  // namespace reports
