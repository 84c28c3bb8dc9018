/*
 * Keeps a list's current row and an edit buffer in step, with style_ deciding which of the two
 * supplies the text. Text set by code goes into edit_ and setText then looks for its row; a move
 * of the row comes back through currentRowMoved, which writes the row's text into the buffer. Keys
 * and characters that no handler swallowed are edited into edit_ or, for a drop-down list, move
 * the row.
 */
#include "ui/combo_box.h"

#include <stdexcept>

#include "ui/key_codes.h"

namespace ui {

ComboBox::ComboBox(Form& form, std::string name, int index)
    : ListControl(form, std::move(name), index, ControlKind::ComboBox) {}

void ComboBox::resetOwn() {
    ListControl::resetOwn();
    style_ = kComboDropDown;
    locked_ = false;
    edit_ = EditBuffer{};
}

void ComboBox::setLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    changed(Property::Locked);
}

std::string ComboBox::text() const {
    return style_ == kComboDropDownList ? list(listIndex()) : edit_.text();
}

void ComboBox::setText(std::string text) {
    if (style_ == kComboDropDownList) {
        throw std::logic_error(name() + ": the text of a drop-down list cannot be set");
    }
    if (text == edit_.text()) return;
    edit_.setText(std::move(text));
    int match = -1;
    // Compares with the buffer because text has been moved from. The first equal row wins: with
    // rows A, B, B the text B gives 1, and C leaves -1.
    for (int row = 0; row < items_.count() && match < 0; ++row) {
        if (items_.at(row).text == edit_.text()) match = row;
    }
    // The row follows the text, but nobody chose it: no Click.
    setCurrentRowQuietly(match);
    changed(Property::Text);
    fireChange();
}

void ComboBox::setSelStart(int start) {
    edit_.setSelStart(start);
    changed(Property::Selection);
}

void ComboBox::setSelLength(int length) {
    edit_.setSelLength(length);
    changed(Property::Selection);
}

void ComboBox::currentRowMoved() {
    if (style_ == kComboDropDownList) {
        changed(Property::Text);
        return;
    }
    // Without a current row the field keeps the text it has.
    if (listIndex() < 0) return;
    // Goes to the buffer directly, not through setText, which would fire Change.
    edit_.setText(list(listIndex()));
    edit_.selectAll();
    changed(Property::Text);
}

bool ComboBox::defaultKeyDown(int keyCode, int shift) {
    if (keyCode == kKeyUp || keyCode == kKeyDown) return moveByKey(keyCode);
    if (style_ == kComboDropDownList) return moveByKey(keyCode);
    bool textWasChanged = false;
    const bool used = edit_.key(keyCode, shift, !locked_, textWasChanged);
    if (textWasChanged) {
        changed(Property::Text);
        fireChange();
    }
    return used;
}

void ComboBox::defaultKeyPress(char character) {
    if (style_ == kComboDropDownList) {
        // The cast keeps characters above 127 from being negative where char is signed, which
        // would drop them here.
        if (static_cast<unsigned char>(character) >= 32) jumpToCharacter(character);
        return;
    }
    if (locked_) return;
    if (edit_.type(character, 0, false)) {
        changed(Property::Text);
        fireChange();
    }
}

}  // namespace ui
