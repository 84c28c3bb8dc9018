#pragma once
// The conventions that every line field of the sale window follows, before its own handling:
//   - gaining the focus: first in the tab order, white on black, the caret at the start, the
//     field's help line, and, except in the name and notes, the first typed key replaces the
//     content (Till::replaceOnFirstKey TypeOver::Entered);
//   - losing the focus: black on white, nothing to replace;
//   - Esc empties the field and goes no further; Right keeps the content for editing; Tab,
//     Shift, Caps Lock, the search keys (60, 62 and 226), Enter, Up and Down leave the content
//     as it is (the last five are the field's own: the search list, walking the fields); any
//     other key first empties the field when its content is still to be replaced.

#include <cstdint>

#include "core/entry_fields.h"
#include "ui/buttons.h"
#include "ui/text_box.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

enum class FirstKey {
    Replaces,  // the typed key replaces the content
    Edits,     // the name and the notes: the key edits the content
};

void enterLineField(core::Till& till, ui::TextBox& field, FirstKey firstKey, int16_t helpNumber);
void leaveLineField(core::Till& till, ui::TextBox& field);
// True when the key was the convention's (Esc, Right): the field's own handling is then skipped.
bool lineFieldKeyDown(core::Till& till, ui::TextBox& field, int& keyCode, int& shift);
// The focused option of the sale's choices stands out as the fields do, white on black, and its
// dot follows the focus however it came there (keys, a click, back after a follow-up).
void markOption(ui::OptionButton& option, bool focused);
using core::swallowKey;
// The character that Ctrl+Backspace types.
inline constexpr int kCharDelete = 127;

}  // namespace sale
