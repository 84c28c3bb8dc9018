// The fields of the personnel register window, in the order they are visited: the code, the name,
// the password, the rights and the save trigger.

#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/item_index.h"
#include "core/messages.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "search/search_openers.h"
#include "search/search_state.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "users/password_scramble.h"
#include "users/person_record.h"
#include "users/person_save.h"
#include "users/personnel_window.h"

namespace users {

namespace {

constexpr std::size_t kPersonCodeLength = 3;
constexpr std::size_t kPersonNameLength = 25;
constexpr std::size_t kPasswordLength = 10;
// The index just past the last right: with rights 0 to 7 the trigger is heopt(8), a member of the
// same control array, so the shared handlers must tell it apart.
constexpr int kSaveTrigger = kAccessRightCount;
constexpr int kCharDeletePerson = 127;
// The left mouse button's key code.
constexpr int kPersonMouseButton = 1;

// Help lines and messages of the form.
constexpr int16_t kHelpPersonName = 32;
constexpr int16_t kHelpPassword = 33;
constexpr int16_t kHelpRights = 34;

// A field holding only spaces counts as empty.
bool blank(const ui::TextBox& field) {
    return platform::trim(field.text()).empty();
}

// The characters shared by the text fields: the listed ones swallowed, Backspace and Delete let
// through, the rest upper-cased as `upperFrom` says and refused once the field is full.
void filterPersonCharacter(int& keyAscii, const ui::TextBox& field, std::size_t most,
                           bool swallowQuestionMark, int upperFrom) {
    // Return and Escape are acted on when the key goes down. Zeroing them here keeps them from
    // also arriving as text.
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
            keyAscii = 0;
            return;
        // Let through before the length test, so a full field can still be shortened.
        case ui::kKeyBack:
        case kCharDeletePerson:
            return;
        default:
            break;
    }
    if (swallowQuestionMark && keyAscii == '?') {
        keyAscii = 0;
        return;
    }
    // With 'A' (65) digits and most punctuation are left as they are; with 0 every character is
    // converted. The cast through unsigned char keeps a letter such as Ä at 196 instead of a
    // negative number.
    if (keyAscii >= upperFrom) {
        keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
    // Measured without outer spaces: with a limit of 3, "AB" takes one more character and "ABC"
    // none. A field being typed over is emptied when the key goes down, before this test.
    if (platform::trim(field.text()).size() >= most) keyAscii = 0;
}

void enterPersonField(ui::TextBox& field) {
    core::colourForFocus(field, true);
    field.setSelStart(0);
}

}  // namespace

void PersonnelWindow::wireFields() {
    wireCodeField();
    wireNameField();
    wirePasswordField();
    wireRightBoxes();
}

void PersonnelWindow::wireCodeField() {
    Tkoodi5.onGotFocus = [this] { codeGotFocus(); };
    Tkoodi5.onChange = [this] {
        // Wipes the picture only in the locked state, so editing the code in other states leaves
        // the drawing.
        if (codeState == core::CodeFieldState::Locked) Picture2.cls();
    };
    Tkoodi5.onKeyPress = [this](int& keyAscii) { codeKeyPress(keyAscii); };
    Tkoodi5.onKeyDown = [this](int& keyCode, int& shift) { codeKeyDown(keyCode, shift); };
    Tkoodi5.onLostFocus = [this] {
        frame_.leaveCode();
        Tkoodi5.setSelStart(0);
    };
}

void PersonnelWindow::wireNameField() {
    TNIMI5.onGotFocus = [this] {
        core::showFieldHelp(till_, kHelpPersonName);
        enterPersonField(TNIMI5);
        // Arms type-over: the first key typed replaces the name instead of adding to it. Once a
        // key has been typed the state is None, which the lost-focus handler uses to tell an
        // edited name from a visited one.
        till_.replaceOnFirstKey = core::TypeOver::Entered;
        mjatos();
    };
    TNIMI5.onKeyPress = [this](int& keyAscii) {
        filterPersonCharacter(keyAscii, TNIMI5, kPersonNameLength, true, 'A');
    };
    TNIMI5.onKeyDown = [this](int& keyCode, int& shift) { nameKeyDown(keyCode, shift); };
    TNIMI5.onLostFocus = [this] {
        // A key typed: the slip shows the name as it now stands.
        if (till_.replaceOnFirstKey == core::TypeOver::None) mjatos();
        till_.replaceOnFirstKey = core::TypeOver::None;
        core::colourForFocus(TNIMI5, false);
    };
}

void PersonnelWindow::wirePasswordField() {
    sala.onGotFocus = [this] {
        core::showFieldHelp(till_, kHelpPassword);
        enterPersonField(sala);
        till_.replaceOnFirstKey = core::TypeOver::Entered;
    };
    sala.onKeyPress = [this](int& keyAscii) {
        // Every letter is upper-cased and '?' is allowed, unlike in the name. Typing "sala1" gives
        // "SALA1", which matters because isPasswordTaken compares the text exactly.
        filterPersonCharacter(keyAscii, sala, kPasswordLength, false, 0);
    };
    sala.onKeyDown = [this](int& keyCode, int& shift) { passwordKeyDown(keyCode, shift); };
    sala.onLostFocus = [this] {
        // The slip is composed again only if a key was typed. The state must be tested before it
        // is reset on the next line.
        if (till_.replaceOnFirstKey == core::TypeOver::None) mjatos();
        till_.replaceOnFirstKey = core::TypeOver::None;
        core::colourForFocus(sala, false);
    };
}

// The boxes of the rights; the last is the save trigger the focus reaches after them.
void PersonnelWindow::wireRightBoxes() {
    heopt.onKeyDown = [this](int right, int& keyCode, int& shift) {
        rightKeyDown(right, keyCode, shift);
    };
    heopt.onClick = [this](int right) { rightChanged(right); };
    heopt.onGotFocus = [this](int right) {
        // Reaching the trigger is itself the command to save. It returns before the colouring,
        // which is meant for the rights.
        if (right == kSaveTrigger) {
            saveTriggerReached();
            return;
        }
        heopt[right].setBackColor(ui::kBlack);
        heopt[right].setForeColor(ui::kWhite);
    };
    heopt.onLostFocus = [this](int right) {
        heopt[right].setBackColor(ui::kColorButtonFace);
        heopt[right].setForeColor(ui::kColorButtonText);
    };
}

// Coming back to the code starts a new round: the slip and picture of the previous person are
// wiped, while the fields stay until a key or a reset changes them.
void PersonnelWindow::codeGotFocus() {
    frame_.enterCode();
    Tkoodi5.setSelStart(0);
    mjalista.clear();
    Picture2.cls();
    Nuoli[17].setVisible(true);
    frame_.showCodeHelp(codeState);
}

void PersonnelWindow::codeKeyPress(int& keyAscii) {
    if (keyAscii == '#') return;
    filterPersonCharacter(keyAscii, Tkoodi5, kPersonCodeLength, true, 0);
}

// The order matters: a search key is taken first, then keys that keep the content, then movement
// keys. Only what is left may count as typing and empty the form.
void PersonnelWindow::codeKeyDown(int& keyCode, int& shift) {
    if (search::takeSearchKey(keyCode)) {
        openPersonList(shift);
        return;
    }
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        // These return without using up type-over, so the next typed key still replaces the whole
        // code.
        case kPersonMouseButton:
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
            if (blank(Tkoodi5)) {
                resetForm();
            } else {
                takePersonCode();
            }
            return;
        case ui::kKeyUp:
            resetForm();
            core::switchModule(till_, core::kMenuJob);
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            Tkoodi5.setText("");
            // Escape goes on to the type-over step, so with type-over armed it also locks and
            // empties the person's fields.
            break;
        default:
            break;
    }
    // The first typed key starts another code. The name, password and rights belong to the old
    // one, so they are emptied and locked with it.
    if (core::takeTypeOver(till_)) {
        Tkoodi5.setText("");
        enableEntryFields(till_, false);
    }
}

// Three outcomes: an already unlocked form moves on to the name, a stored person is shown, and an
// unknown code opens empty fields for a new person.
void PersonnelWindow::takePersonCode() {
    Tkoodi5.setSelStart(0);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    // Checked before the search, because looking the person up again would replace edits not yet
    // saved.
    if (codeState == core::CodeFieldState::Unlocked) {
        TNIMI5.setEnabled(true);
        TNIMI5.setFocus();
        return;
    }
    if (core::holdFoundItem(till_, core::findItemByCode(till_, personKeyOf(Tkoodi5.text()))) > 0) {
        products::showFoundItem(till_);
        return;
    }
    // Not found, so marks and text left from another person are cleared before the fields open;
    // otherwise the new person would inherit them.
    clearEntryFields(till_);
    enableEntryFields(till_, true);
}

// Also empties the code, which clearEntryFields leaves. The last call locks the fields and settles
// codeState.
void PersonnelWindow::resetForm() {
    Tkoodi5.setText("");
    clearEntryFields(till_);
    codeState = core::CodeFieldState::Unset;
    enableEntryFields(till_, false);
}

void PersonnelWindow::nameKeyDown(int& keyCode, int& shift) {
    switch (keyCode) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case '?':
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // An empty name holds the focus here, so Return cannot reach the password without one.
            if (blank(TNIMI5)) {
                core::showMessage(till_, core::Message::nameMissing);
                TNIMI5.setFocus();
            } else {
                sala.setFocus();
            }
            return;
        case ui::kKeyRight:
        case ui::kKeyUp:
        case ui::kKeyEscape:
            // These keys are offered to the shared name-field handling first; if it declines, they
            // fall through and count as typing.
            if (core::nameFieldSharedKey(till_, *this, Tkoodi5, codeState, TNIMI5, keyCode, shift))
                return;
            break;
        default:
            break;
    }
    core::typeOver(till_, TNIMI5);
}

// Return is the gate to the rights: the password must be present and free before its stored form
// is kept.
void PersonnelWindow::passwordKeyDown(int& keyCode, int& shift) {
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // Emptiness is tested first, so the scan runs only for a real password. The scan
            // replaces till_.currentPerson, so nothing here may rely on the earlier person.
            if (blank(sala)) {
                core::showMessage(till_, core::Message::passwordMissing);
                sala.setFocus();
            } else if (isPasswordTaken(till_) == 1) {
                core::showMessage(till_, core::Message::passwordTaken);
                sala.setText("");
                sala.setFocus();
            } else {
                // The window's stored form changes only once a password is accepted. Trailing
                // spaces are cut first, so "SALA1 " and "SALA1" are kept alike.
                keepScrambledPassword(
                    scramblePassword(platform::trimRight(sala.text()), kScramble));
                core::showFieldHelp(till_, kHelpRights);
                heopt[0].setFocus();
            }
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            TNIMI5.setVisible(true);
            TNIMI5.setFocus();
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            sala.setText("");
            break;
        default:
            break;
    }
    core::typeOver(till_, sala);
}

void PersonnelWindow::rightKeyDown(int right, int& keyCode, int& shift) {
    if (right == kSaveTrigger) return;
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown: {
            core::swallowKey(keyCode, shift);
            // Hidden boxes are skipped. From right 5 with 6 and 7 hidden, the focus lands on 8,
            // the trigger, and the save starts; the bound stops the search there.
            int next = right + 1;
            while (next < kSaveTrigger && !heopt[next].visible()) ++next;
            heopt[next].setFocus();
            return;
        }
        case ui::kKeyUp:
            return;
        case ui::kKeyScrollLock:
            core::showMessage(till_, core::Message::rightsMarkingHint);
            return;
        // Keys that type nothing leave the box as it is.
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyControl:
        case ui::kKeyMenu:
        case ui::kKeyCapital:
            return;
        default: {
            // Space as any other key: toggled here, so that the slip shows the new value.
            core::swallowKey(keyCode, shift);
            ui::CheckBox& box = heopt[right];
            // A value other than unchecked becomes unchecked. The slip is composed afterwards, so
            // it shows the box as it finally stands.
            box.setValue(box.value() == ui::kUnchecked ? ui::kChecked : ui::kUnchecked);
            mjatos();
            return;
        }
    }
}

// The person "SYS" cannot lose a right while its password stands: the system would have nobody
// to let in. Only the user's own change counts, not the form being filled.
void PersonnelWindow::rightChanged(int right) {
    if (right == kSaveTrigger) return;
    ui::CheckBox& box = heopt[right];
    // Without the focus the box is being set by code, as when a stored person is shown; a box just
    // checked needs no guarding.
    if (!box.hasFocus() || box.value() != ui::kUnchecked) return;
    if (platform::trim(Tkoodi5.text()) != "SYS" || sala.text().empty()) return;
    core::showMessage(till_, core::Message::systemUserKeepsRights);
    // Checking the box again cannot loop: a further click event would find it checked and return
    // above.
    box.setValue(ui::kChecked);
    box.setFocus();
}

}  // namespace users
