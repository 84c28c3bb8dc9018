#include "goodsin/pricing_dialog.h"

#include "core/stand_in_call.h"
#include "core/till.h"
#include "ui/application.h"

namespace goodsin {

void PricingDialog::design() {
    setCaption("Tuotehinnoittelu");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    mhinta.setMaxLength(9);
}

void showPricingDialog(core::Till& till) {
    core::recordStandInCall(till, "cdhin", till.app->form<PricingDialog>().mhinta.text());
}

}  // namespace goodsin
