// The two text fields of the payment cards window: the card code Tkoodi9, where every card
// starts, and the card name TNIMI9.

#include <optional>
#include <string>

#include "cards/card_window.h"
#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "platform/text.h"
#include "search/search_openers.h"
#include "search/search_state.h"
#include "ui/key_codes.h"

namespace cards {

namespace {

constexpr std::size_t kCardCodeLength = 9;
constexpr std::size_t kCardNameLength = 32;
constexpr int16_t kCardCodeFieldWidth = 13;
constexpr int kCardDeleteChar = 127;
constexpr int16_t kHelpCardName = 69;
constexpr int kCardBoxPayment = 8;
constexpr int kCardBoxDomestic = 0;
constexpr int kCardBoxCash = 9;

// After onLostFocus even an untouched code field holds 13 blanks, so emptiness is judged on the
// trimmed text.
bool blankCardField(const ui::TextBox& field) {
    return platform::trim(field.text()).empty();
}

bool allCardDigits(const std::string& text) {
    for (const char c : text) {
        if (!platform::isDigit(c)) return false;
    }
    return true;
}

// The characters neither text field takes.
bool refusedCardChar(int keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
            return true;
        default:
            return false;
    }
}

}  // namespace

void CardWindow::wireTextFields() {
    Tkoodi9.onGotFocus = [this] { codeGotFocus(); };
    Tkoodi9.onKeyPress = [this](int& keyAscii) { codeKeyPress(keyAscii); };
    Tkoodi9.onKeyDown = [this](int& keyCode, int& shift) { codeKeyDown(keyCode, shift); };
    Tkoodi9.onClick = [this] { codeEmptied(); };
    Tkoodi9.onChange = [this] {
        // A code wiped out under a card shown: the card goes with it.
        if (!blankCardField(Tkoodi9) || blankCardField(TNIMI9)) return;
        // The name is emptied first, by clearEntryFields, so a change event raised by the setText
        // below finds TNIMI9 blank and returns at the test above instead of clearing a second
        // time.
        clearEntryFields(till_);
        codeState = core::CodeFieldState::Locked;
        Tkoodi9.setText("");
        korpic.cls();
    };
    Tkoodi9.onLostFocus = [this] {
        frame_.leaveCode();
        Tkoodi9.setText(core::padRight(Tkoodi9.text(), kCardCodeFieldWidth));
        TNIMI9.setEnabled(true);
    };

    TNIMI9.onGotFocus = [this] { nameGotFocus(); };
    TNIMI9.onKeyPress = [this](int& keyAscii) { nameKeyPress(keyAscii); };
    TNIMI9.onKeyDown = [this](int& keyCode, int& shift) { nameKeyDown(keyCode, shift); };
    TNIMI9.onLostFocus = [this] { nameLostFocus(); };
}

void CardWindow::codeGotFocus() {
    frame_.enterCode();
    // A blank name stays out of reach until codeEntered has dealt with the code or the code field
    // loses the focus.
    if (blankCardField(TNIMI9)) TNIMI9.setEnabled(false);
    if (codeState != core::CodeFieldState::Unlocked) korpic.cls();
    frame_.showCodeHelp(codeState);
    Nuoli[21].setVisible(true);
}

// Writing 0 to keyAscii drops the key. Letters do pass and are only raised to upper case;
// codeEntered is where a code that is not all digits is refused. The length counts padding too, so
// a field left padded to 13 takes no further character unless codeKeyDown empties it first.
void CardWindow::codeKeyPress(int& keyAscii) {
    if (Tkoodi9.text().size() >= kCardCodeLength || keyAscii == ';' || refusedCardChar(keyAscii)) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == ui::kKeyBack || keyAscii == '#' || keyAscii == kCardDeleteChar) return;
    // The unsigned char step keeps letters above 127 from turning into negative key codes.
    keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
}

void CardWindow::codeKeyDown(int& keyCode, int& shift) {
    if (search::takeSearchKey(keyCode)) {
        openCardList(shift);
        return;
    }
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyPageUp:
        case ui::kKeyPageDown:
        case ui::kKeyEnd:
        case ui::kKeyHome:
        case ui::kKeyLeft:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            codeEntered();
            return;
        // Code, fields and state are emptied before the switch to the menu job, so no half-entered
        // card is left behind.
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            Tkoodi9.setText("");
            clearEntryFields(till_);
            codeState = core::CodeFieldState::Unset;
            core::switchModule(till_, core::kMenuJob);
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            Tkoodi9.setText("");
            break;
        default:
            break;
    }
    if (ui::isModifierKey(keyCode)) return;
    // The first key typed over a shown code starts a new one: the old digits go and the boxes are
    // locked, since they belong to the old card.
    if (core::takeTypeOver(till_)) {
        Tkoodi9.setText("");
        enableEntryFields(till_, false);
    }
}

// A code is entered in two steps. The first Enter looks it up and either loads the card or empties
// the fields for a new one; both ways end in enableEntryFields with true. With the state then
// Unlocked, the next Enter goes on to the name.
void CardWindow::codeEntered() {
    const std::string code = platform::trim(Tkoodi9.text());
    if (code.empty()) {
        codeEmptied();
        return;
    }
    if (!allCardDigits(code)) {
        core::showMessage(till_, core::Message::cardCodeNotDigits);
        return;
    }
    if (codeState == core::CodeFieldState::Unlocked) {
        korkuitti();
        // Enabled before setFocus, since codeGotFocus disables a blank name, and the name of a new
        // card is blank.
        TNIMI9.setEnabled(true);
        TNIMI9.setFocus();
        return;
    }
    if (const std::optional<std::string> range =
            till_.cardTables.ranges.findLine(code, static_cast<int16_t>(kCardCodeLength))) {
        korttilue(*range);
        return;
    }
    clearEntryFields(till_);
    enableEntryFields(till_, true);
}

// Serves both a click in the code field and Enter on a blank code, so a click discards the card
// shown.
void CardWindow::codeEmptied() {
    Tkoodi9.setText("");
    clearEntryFields(till_);
    codeState = core::CodeFieldState::Unset;
    enableEntryFields(till_, false);
}

void CardWindow::nameGotFocus() {
    core::showFieldHelp(till_, kHelpCardName);
    core::colourForFocus(TNIMI9, true);
    TNIMI9.setText(platform::trimRight(TNIMI9.text()));
    // Lets the first key typed replace the whole name; nameLostFocus withdraws this.
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    // Box 8 has to be enabled here, as nameKeyDown moves the focus to it on Enter. The type and
    // usage boxes are left alone, as they depend on what is ticked.
    for (const int box : {kCardBoxPayment, kCardBoxDomestic, kCardBoxCash}) {
        pkopt[box].setEnabled(true);
    }
}

void CardWindow::nameKeyPress(int& keyAscii) {
    if (refusedCardChar(keyAscii)) {
        keyAscii = 0;
        return;
    }
    // Passed before the length test, so that a full name of 32 characters can still be shortened.
    if (keyAscii == ui::kKeyBack || keyAscii == kCardDeleteChar) return;
    if (platform::trim(TNIMI9.text()).size() >= kCardNameLength) keyAscii = 0;
}

void CardWindow::nameKeyDown(int& keyCode, int& shift) {
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            if (blankCardField(TNIMI9)) {
                core::showMessage(till_, core::Message::nameMissing);
                TNIMI9.setFocus();
                return;
            }
            korkuitti();
            pkopt[kCardBoxPayment].setFocus();
            return;
        case ui::kKeyRight:
        case ui::kKeyUp:
        case ui::kKeyEscape:
            if (core::nameFieldSharedKey(till_, *this, Tkoodi9, codeState, TNIMI9, keyCode, shift))
                return;
            break;
        default:
            break;
    }
    if (ui::isModifierKey(keyCode)) return;
    core::typeOver(till_, TNIMI9);
}

void CardWindow::nameLostFocus() {
    till_.replaceOnFirstKey = core::TypeOver::None;
    core::colourForFocus(TNIMI9, false);
    // A code without a name holds the user here. With the code blank as well the field may be
    // left, or an emptied window would trap the focus.
    if (!blankCardField(Tkoodi9) && blankCardField(TNIMI9)) {
        core::showMessage(till_, core::Message::nameMissing);
        TNIMI9.setFocus();
    }
}

}  // namespace cards
