/*
 * Asks for one line of free text in a modal dialog and returns what its text field holds once the
 * dialog is hidden. The constructor ties the field's events to the handlers: gaining focus
 * prepares the text, a key going down decides between leaving, keeping and replacing it, and the
 * key press that follows filters the character. The field is the only result, so the keys that
 * cancel empty it before hiding, and askFreeTextLine does not clear it before showing the dialog.
 */
#include "sale/free_text_dialog.h"

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/line_field.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

namespace {

constexpr int16_t kHelpFreeText = 159;
constexpr int kLessCharacter = '<';
constexpr int kGreaterCharacter = '>';

}  // namespace

FreeTextDialog::FreeTextDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdtxt"), till_(till) {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    kysytxt.onGotFocus = [this] {
        till_.replaceOnFirstKey = core::TypeOver::Entered;
        kysytxt.setBackColor(ui::kBlack);
        kysytxt.setForeColor(ui::kWhite);
        kysytxt.setSelStart(0);
        core::showFieldHelp(till_, kHelpFreeText);
        // The key filter sees typed characters only, so a longer text set by other code is cut
        // here. Trimming comes after the cut and so also removes spaces that the cut leaves at the
        // end.
        kysytxt.setText(platform::trimRight(platform::left(kysytxt.text(), kLongestText)));
    };
    kysytxt.onLostFocus = [this] {
        kysytxt.setBackColor(ui::kWhite);
        kysytxt.setForeColor(ui::kBlack);
    };
    kysytxt.onKeyDown = [this](int& keyCode, int& shift) { keyDown(keyCode, shift); };
    kysytxt.onKeyPress = [this](int& keyAscii) { keyPress(keyAscii); };
}

void FreeTextDialog::design() {
    setCaption("Vapaamuotoinen rivi");
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    setBorderStyle(ui::kBorderFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 6900, 1350);
    Label1.move(120, 390, 1200, 255);
    Label1.setCaption("Tekstirivi");
    kysytxt.move(1380, 360, 5280, 315);
}

void FreeTextDialog::keyDown(int& keyCode, int& shift) {
    // Asked first, so that a key meant to keep the shown text never reaches typeOver below.
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            hide();
            return;
        case ui::kKeyEscape:
            kysytxt.setText("");
            keyCode = 0;
            shift = 0;
            hide();
            return;
        case ui::kKeyUp:
            kysytxt.setText("");
            hide();
            return;
        default:
            core::typeOver(till_, kysytxt);
    }
}

void FreeTextDialog::keyPress(int& keyAscii) const {
    // Passed before the length check; otherwise a full line of 36 characters could not be
    // shortened.
    if (keyAscii == ui::kKeyBack || keyAscii == kCharDelete) return;
    if (kysytxt.text().size() >= kLongestText) {
        keyAscii = 0;
        return;
    }
    switch (keyAscii) {
        case ui::kKeyEscape:
        case ui::kKeyReturn:
        case kLessCharacter:
        case kGreaterCharacter:
        case ui::kKeyLessGreater:
            keyAscii = 0;
            return;
        default:
            // The cast keeps letters beyond ASCII positive where char is signed: 0xC4 gives 196,
            // not -60.
            keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
}

std::string askFreeTextLine(core::Till& till) {
    FreeTextDialog& dialog = till.app->form<FreeTextDialog>(till);
    // Returns when a key handler hides the form, which stays loaded, so its field can still be
    // read.
    dialog.showModal();
    return dialog.kysytxt.text();
}

}  // namespace sale
