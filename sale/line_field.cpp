/*
 * Handles focus and keys alike for the sale window's line fields. enterLineField arms
 * till.replaceOnFirstKey, lineFieldKeyDown acts on it at the next key, and leaveLineField clears
 * it. That state is one per till, not per field, so a field must be left before the next is
 * entered, or the new field's setting is lost.
 */
#include "sale/line_field.h"

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/till.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

namespace {

// Keys that never replace the content: the search keys and Enter, Up and Down are the field's
// own, Tab, Shift and Caps Lock nobody's.
bool leavesContent(int keyCode) {
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyLess:
        case ui::kKeyGreater:
        case ui::kKeyLessGreater:
        case ui::kKeyReturn:
        case ui::kKeyUp:
        case ui::kKeyDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

void enterLineField(core::Till& till, ui::TextBox& field, FirstKey firstKey, int16_t helpNumber) {
    field.setTabIndex(0);
    field.setBackColor(ui::kBlack);
    field.setForeColor(ui::kWhite);
    field.setSelStart(0);
    // With Edits the state is not touched; it relies on the field left before having cleared it.
    if (firstKey == FirstKey::Replaces) till.replaceOnFirstKey = core::TypeOver::Entered;
    core::showFieldHelp(till, helpNumber);
}

void leaveLineField(core::Till& till, ui::TextBox& field) {
    field.setBackColor(ui::kWhite);
    field.setForeColor(ui::kBlack);
    till.replaceOnFirstKey = core::TypeOver::None;
}

bool lineFieldKeyDown(core::Till& till, ui::TextBox& field, int& keyCode, int& shift) {
    if (keyCode == ui::kKeyEscape) {
        field.setText("");
        swallowKey(keyCode, shift);
        return true;
    }
    if (core::keepsContent(till, keyCode)) return true;
    // The field is emptied before the key is processed further, and false lets the key go on to be
    // typed.
    if (!leavesContent(keyCode)) core::typeOver(till, field);
    return false;
}

// Losing the focus resets only the colours, so the option stays chosen.
void markOption(ui::OptionButton& option, bool focused) {
    if (focused) {
        option.setValue(true);
        option.setBackColor(ui::kBlack);
        option.setForeColor(ui::kWhite);
    } else {
        option.setBackColor(ui::kColorButtonFace);
        option.setForeColor(ui::kColorButtonText);
    }
}

}  // namespace sale
