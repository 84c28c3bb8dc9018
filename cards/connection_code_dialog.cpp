/*
 * Asks for a two-character connection code and the name that goes with it, in a modal dialog.
 * ask() lends the dialog a till and a save step for one showing; the key handlers move between the
 * two fields and end in answer(), which reports the outcome through the save step and hides the
 * dialog. The name is looked up afresh as the code changes. The dialog also keeps card lines
 * between showings, until design() clears them.
 */
#include "cards/connection_code_dialog.h"

#include "cards/bank_name.h"
#include "cards/dialog_field_keys.h"
#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/key_codes.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr int kCodeField = 0;
constexpr int kNameField = 1;
constexpr int16_t kCodeHelp = 81;
constexpr int16_t kNameHelp = 82;
// These two numbers are the steps handed to the caller's save step, so they must agree with what
// it expects.
constexpr int kCodeConfirmed = 1;
constexpr int kCodeCancelled = 3;

}  // namespace

ConnectionCodeDialog::ConnectionCodeDialog(ui::Application& app) : Form(app, "cdlii") {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    // Every asking starts in the first field, whichever field the last one ended in.
    onActivate = [this] {
        // Taken and cleared before the focus moves, so a later activation during the same asking
        // leaves the focus where the user had it.
        ui::Control* start = startFocus_;
        startFocus_ = nullptr;
        if (start != nullptr) start->setFocus();
    };
    kysytxt.onGotFocus = [this](int field) { fieldGotFocus(field); };
    kysytxt.onLostFocus = [this](int field) { fieldLostFocus(field); };
    kysytxt.onKeyPress = [this](int, int& keyAscii) { fieldKeyPress(keyAscii); };
    kysytxt.onKeyDown = [this](int field, int& keyCode, int& shift) {
        fieldKeyDown(field, keyCode, shift);
    };
    // Setting the name raises a change of the other field, which the test on the field ignores.
    // Outside ask() there is no till, and the name is left alone.
    kysytxt.onChange = [this](int field) {
        // The name follows the code as it is typed.
        if (field == kCodeField && till_ != nullptr) {
            kysytxt[kNameField].setText(
                lookUpBankName(*till_, core::padRight(kysytxt[kCodeField].text(), 2)));
        }
    };
}

void ConnectionCodeDialog::design() {
    // What the dialog kept goes with its controls when it is loaded again.
    cardLine_.clear();
    loadedCardLine_.clear();
    editedColumn_ = 0;
    setCaption("PANKKIKORTTI");
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    setBorderStyle(ui::kBorderFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 5400, 1620);
    kysLab[kCodeField].move(120, 270, 1500, 255);
    kysLab[kCodeField].setCaption("Liittymätunnus"_w);
    kysytxt[kCodeField].move(1680, 240, 450, 315);
    // Agrees with the padding to 2 used for the lookups and on leaving the field.
    kysytxt[kCodeField].setMaxLength(2);
    kysLab[kNameField].move(120, 690, 1500, 255);
    kysLab[kNameField].setCaption("Korttiyhtiö"_w);
    kysytxt[kNameField].move(1680, 660, 3480, 315);
    kysytxt[kNameField].setMaxLength(25);
    kysytxt[kCodeField].setTabIndex(0);
    kysytxt[kNameField].setTabIndex(1);
}

// The start field must be set before showModal(), because onActivate uses it. The call returns
// once answer() has hidden the dialog; the borrowed till and save step are then dropped, so the
// handlers cannot use them after the caller has gone on.
void ConnectionCodeDialog::ask(core::Till& till, const std::function<void(int step)>& saveStep) {
    till_ = &till;
    saveStep_ = saveStep;
    startFocus_ = &kysytxt[kCodeField];
    showModal();
    till_ = nullptr;
    saveStep_ = nullptr;
}

void ConnectionCodeDialog::fieldGotFocus(int field) {
    cardDialogFieldFocus(till_, kysytxt[field], true);
    if (till_ == nullptr) return;
    if (field == kCodeField) {
        core::showFieldHelp(*till_, kCodeHelp);
        // Coming back to the code looks the name up again, so a name typed over by hand is
        // replaced here.
        kysytxt[kNameField].setText(
            lookUpBankName(*till_, core::padRight(kysytxt[kCodeField].text(), 2)));
    } else {
        core::showFieldHelp(*till_, kNameHelp);
    }
}

void ConnectionCodeDialog::fieldLostFocus(int field) {
    cardDialogFieldFocus(till_, kysytxt[field], false);
    if (field == kCodeField) {
        // A single character becomes a full code, "A" turning into "A ", so the save step finds
        // two columns.
        kysytxt[kCodeField].setText(core::padRight(kysytxt[kCodeField].text(), 2));
    }
}

void ConnectionCodeDialog::fieldKeyPress(int& keyAscii) const {
    if (keyAscii == ui::kKeyBack || keyAscii == ui::kKeyEscape) return;
    if (keyAscii == ui::kKeyReturn) {
        // Enter has already been handled as a key-down, so its character is swallowed here.
        keyAscii = 0;
        return;
    }
    // Codes up to 64, digits among them, pass unchanged, while 97 "a" becomes 65 "A". The cast
    // through unsigned char keeps codes above 127 from turning negative.
    if (keyAscii > 64) {
        keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
}

// The first callback goes forward, from code to name and then to confirming; the second goes back,
// from name to code and then to cancelling. cardDialogFieldKey() decides which of them a key
// calls.
void ConnectionCodeDialog::fieldKeyDown(int field, int& keyCode, int& shift) {
    cardDialogFieldKey(
        till_, kysytxt[field], keyCode, shift,
        [this, field] {
            if (field == kCodeField) {
                kysytxt[kNameField].setFocus();
            } else {
                answer(kCodeConfirmed);
            }
        },
        [this, field] {
            if (field == kNameField) {
                kysytxt[kCodeField].setFocus();
            } else {
                answer(kCodeCancelled);
            }
        });
}

void ConnectionCodeDialog::answer(int step) {
    // Runs before hide(), while the till and the save step are still set. Cancelling is reported
    // too, so the save step has to tell 1 from 3.
    if (saveStep_) saveStep_(step);
    hide();
}

}  // namespace cards
