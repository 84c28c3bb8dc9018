/*
 * Colours a card dialog's field on focus and turns its keys into the caller's forward and back
 * steps, or into a replacement governed by the till's replace mark.
 */
#include "cards/dialog_field_keys.h"

#include "core/entry_fields.h"
#include "core/till.h"
#include "ui/controls.h"
#include "ui/key_codes.h"

namespace cards {

void cardDialogFieldFocus(core::Till* till, ui::TextBox& field, bool focused) {
    core::colourForFocus(field, focused);
    if (till == nullptr) return;
    if (focused) {
        till->replaceOnFirstKey = core::TypeOver::Entered;
    } else {
        till->replaceOnFirstKey = core::TypeOver::None;
    }
}

void cardDialogFieldKey(core::Till* till, ui::TextBox& field, int& keyCode, int& shift,
                        const std::function<void()>& forward, const std::function<void()>& back) {
    // Asked before the switch, so a key that keeps the content returns with neither a step nor a
    // replacement.
    if (till != nullptr && core::keepsContent(*till, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            forward();
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            back();
            return;
        case ui::kKeyEscape:
            field.setText("");
            break;
        default:
            break;
    }
    // Esc comes here too, after emptying the field, so typeOver runs for it as for ordinary keys.
    if (till != nullptr) core::typeOver(*till, field);
}

}  // namespace cards
