/*
 * Holds the behaviour that module windows share for their entry fields: emptying and locking them,
 * the help line of the code field, and the key rules. The calls on the till find the window by its
 * module letter and do nothing when there is none to act on. The key helpers work together through
 * the till's type-over marker and through key codes passed by reference, where 0 means the key has
 * been taken away.
 */
#include "core/entry_fields.h"

#include "core/field_help.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/key_codes.h"

namespace core {
namespace {

constexpr std::size_t kMostProductNotes = 200;
constexpr int kNotesDeleteCharacter = 127;

bool hasText(const ui::TextBox& field) {
    return field.text().find_first_not_of(' ') != std::string::npos;
}

}  // namespace

void clearEntryFields(Till& till) {
    clearEntryFields(till, till.currentModule);
}

void clearEntryFields(Till& till, char module) {
    if (EntryFields* window = loaded(moduleView<EntryFields>(till, module)))
        window->clearEntryFields(till);
}

void enableEntryFields(Till& till, int16_t mode) {
    if (EntryFields* window = loaded(frontModuleView<EntryFields>(till)))
        window->enableEntryFields(till, mode != 0);
}

CodeFieldState codeFieldState(bool unlocked) {
    return unlocked ? CodeFieldState::Unlocked : CodeFieldState::Locked;
}

void showCodeFieldHelp(Till& till, CodeFieldState state, const ui::TextBox& name, int16_t locked,
                       int16_t existing, int16_t fresh) {
    // Unset counts as locked here, so a window whose state has not been told yet shows the locked
    // help. A name of nothing but blanks counts as a new record.
    if (state != CodeFieldState::Unlocked) {
        showFieldHelp(till, locked);
    } else {
        showFieldHelp(till, hasText(name) ? existing : fresh);
    }
}

bool isPassingFieldKey(int keyCode) {
    switch (keyCode) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
            return true;
        default:
            return false;
    }
}

int upperCasedKey(int keyAscii) {
    if (keyAscii <= '@') return keyAscii;
    // The cast through unsigned char keeps characters above 127 positive; where char is signed
    // they would otherwise come back as negative key codes.
    return static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
}

void filterProductNotesKey(const ui::TextBox& notes, int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyEscape:
        case '<':
        case '>':
            keyAscii = 0;
            return;
        case ui::kKeyReturn:
            if (notes.selStart() == 0) keyAscii = 0;
            return;
        case ui::kKeyBack:
        case kNotesDeleteCharacter:
            return;
        default:
            // The limit looks at the text before the key is added: at 199 trimmed characters one
            // more is taken, at 200 it is dropped. Enter, Backspace and character 127 are handled
            // above and so still work in a full box.
            keyAscii = platform::trim(notes.text()).size() >= kMostProductNotes
                           ? 0
                           : upperCasedKey(keyAscii);
            return;
    }
}

// Reading the marker also clears it, so a handler must call this once per key and keep the answer;
// a second call returns false.
bool takeTypeOver(Till& till) {
    if (till.replaceOnFirstKey == core::TypeOver::None) return false;
    till.replaceOnFirstKey = core::TypeOver::None;
    return true;
}

// Clearing the marker here is what keeps the content: the next typed key then finds no type-over
// pending and is added to the text.
bool keepsContent(Till& till, int keyCode) {
    if (keyCode != ui::kKeyRight) return false;
    till.replaceOnFirstKey = TypeOver::None;
    return true;
}

bool typeOver(Till& till, ui::TextBox& field) {
    if (!takeTypeOver(till)) return false;
    field.setText("");
    return true;
}

void backToEmptyCode(Till& till, EntryFields& fields, ui::TextBox& code, CodeFieldState& state) {
    // The record's fields are emptied through the window before the code itself, and the focus
    // moves last, when the code field is already empty and the state locked.
    fields.clearEntryFields(till);
    state = CodeFieldState::Locked;
    code.setText("");
    code.setFocus();
}

bool nameFieldSharedKey(Till& till, EntryFields& fields, ui::TextBox& code, CodeFieldState& state,
                        ui::TextBox& name, int& keyCode, int& shift) {
    if (keepsContent(till, keyCode)) return true;
    switch (keyCode) {
        case ui::kKeyUp:
            swallowKey(keyCode, shift);
            backToEmptyCode(till, fields, code, state);
            return true;
        case ui::kKeyEscape:
            // The key becomes 0, which isPassingFieldKey lets through, so a handler that goes on
            // after the false leaves the emptied name alone.
            swallowKey(keyCode, shift);
            name.setText("");
            return false;
        default:
            return false;
    }
}

void colourForFocus(ui::TextBox& field, bool focused) {
    field.setBackColor(focused ? ui::kBlack : ui::kWhite);
    field.setForeColor(focused ? ui::kWhite : ui::kBlack);
}

bool listHasFocus(const Till& till) {
    // Without an active control the cast yields null and the answer is false; the till must have
    // an application, as it is not tested here.
    return dynamic_cast<const ui::ListControl*>(till.app->activeControl()) != nullptr;
}

}  // namespace core
