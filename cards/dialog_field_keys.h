#pragma once
// What the text fields of the card definition dialogs (cdlii, cdkor) share: their colours and the
// replace mark on focus, and their keys. Tab, End and Left do nothing here; Enter and Down go on,
// Up goes back, each with the key taken away; Right keeps what is typed (no replace mark); Esc
// empties the field; and any key but these replaces the content when it is the first one typed
// into the field just entered.

#include <functional>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class TextBox;
}  // namespace ui

namespace cards {

// The field entered or left: white on black with the replace mark set, or black on white with the
// mark cleared. A dialog nobody is asking (till null) only colours the field.
void cardDialogFieldFocus(core::Till* till, ui::TextBox& field, bool focused);

void cardDialogFieldKey(core::Till* till, ui::TextBox& field, int& keyCode, int& shift,
                        const std::function<void()>& forward, const std::function<void()>& back);

}  // namespace cards
