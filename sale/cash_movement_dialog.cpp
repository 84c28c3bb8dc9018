/*
 * Asks the cashier for a cash movement in a modal form and returns the choice as a value. Loading
 * the form clears the answer, and Enter or a double click sets it through choose. The form is then
 * only hidden, so askCashMovement can still read the answer before it unloads the form.
 */
#include "sale/cash_movement_dialog.h"

#include <string>

#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/line_field.h"
#include "ui/application.h"
#include "ui/key_codes.h"

namespace sale {

using namespace platform::literals;

CashMovementDialog::CashMovementDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdrah"), till_(till) {
    onLoad = [this] {
        // Esc hides the form without touching the answer, so this reset is what makes it mean
        // None.
        answer_ = CashMovement::None;
        // The comparison is case-sensitive: "on" or "ON" disables both movements, and Enter then
        // takes the way back.
        if (till_.registry.get("Asiakas", "PanoNosto", "On") != "On") {
            Opt[1].setEnabled(false);
            Opt[2].setEnabled(false);
        }
        core::centreOnMainWindow(*this);
    };
    // The cashier sees which choice Enter takes.
    Opt.onGotFocus = [this](int index) { markOption(Opt[index], true); };
    Opt.onLostFocus = [this](int index) { markOption(Opt[index], false); };
    Opt.onDblClick = [this](int index) { choose(index); };
    Opt.onKeyDown = [this](int index, int& keyCode, int&) {
        if (keyCode == ui::kKeyReturn) choose(index);
        if (keyCode == ui::kKeyEscape) hide();
    };
}

void CashMovementDialog::design() {
    setCaption(" Mitä haluat nyt tehdä ?"_w);
    setBorderStyle(ui::kBorderFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 4200, 1950);
    // The withdrawal first, then the deposit, the way back under a line.
    Opt[1].move(240, 150, 3600, 315);
    Opt[1].setCaption("Nostaa kassasta rahaa");
    Opt[2].move(240, 540, 3600, 315);
    Opt[2].setCaption("Laittaa kassaan rahaa");
    Line1.move(120, 990, 3840, 15);
    Line1.setBackColor(ui::kBlack);
    Opt[0].move(240, 1110, 3600, 315);
    Opt[0].setCaption("Palata takaisin myyntiin");
    // First in the tab order, the withdrawal has the focus when the dialog opens, so Enter alone
    // takes it.
    Opt[1].setTabIndex(0);
    Opt[2].setTabIndex(1);
}

void CashMovementDialog::choose(int index) {
    switch (index) {
        case 1:
            answer_ = CashMovement::Withdrawal;
            break;
        case 2:
            answer_ = CashMovement::Deposit;
            break;
        // Option 0, the way back, ends up here.
        default:
            answer_ = CashMovement::None;
    }
    hide();
}

CashMovement askCashMovement(core::Till& till) {
    CashMovementDialog& dialog = till.app->form<CashMovementDialog>(till);
    dialog.showModal();
    const CashMovement answer = dialog.answer();
    dialog.unload();
    return answer;
}

}  // namespace sale
