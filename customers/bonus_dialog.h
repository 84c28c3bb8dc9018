#pragma once
// The customer-bonus dialog cdbon "Kanta-asiakkuus": its tag holds the bonus percent that the
// customer bonus report gives its customers. The report window puts the setting "AsiakasBonus" of
// section "Asiakas" there before that report and asks for the percent when the setting gives none.
//
// STAND-IN until the bonus prompt is built: the dialog carries only its tag, and asking records
// its call ("cdbon", detail the tag) in Till::standInCalls without showing anything, so the tag
// stays as it was.

#include "ui/controls.h"

namespace core {
struct Till;
}

namespace customers {

class BonusDialog : public ui::Form {
  public:
    explicit BonusDialog(ui::Application& app) : Form(app, "cdbon") {}
};

// Shows cdbon modally for a percent up to 99.9, which it keeps in its tag.
void askBonusPercent(core::Till& till, BonusDialog& dialog);

}  // namespace customers
