/*
 * Keeps the text, caret and selection in an EditBuffer and the other settings in props_, and
 * reports what each edit altered. An edit that alters the text goes through textChanged; one that
 * can only have moved the caret or selection reports Property::Selection. Locked and MaxLength are
 * applied in the key methods alone, so text set from code passes both.
 */
#include "ui/text_box.h"

namespace ui {

TextBox::TextBox(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::TextBox) {}

void TextBox::resetOwn() {
    props_ = Properties{};
    edit_ = EditBuffer{};
}

void TextBox::setText(std::string text) {
    if (text == edit_.text()) return;
    edit_.setText(std::move(text));
    textChanged();
}

void TextBox::setMaxLength(int maxLength) {
    if (maxLength == props_.maxLength) return;
    // A negative length is stored as 0, which means no limit.
    props_.maxLength = maxLength < 0 ? 0 : maxLength;
    changed(Property::MaxLength);
}

void TextBox::setLocked(bool locked) {
    if (locked == props_.locked) return;
    props_.locked = locked;
    changed(Property::Locked);
}

void TextBox::setMultiLine(bool multiLine) {
    props_.multiLine = multiLine;
}

void TextBox::setPasswordChar(char character) {
    if (character == props_.passwordChar) return;
    props_.passwordChar = character;
    changed(Property::PasswordChar);
}

void TextBox::setAlignment(int alignment) {
    if (alignment == props_.alignment) return;
    props_.alignment = alignment;
    changed(Property::Alignment);
}

void TextBox::setSelStart(int start) {
    edit_.setSelStart(start);
    changed(Property::Selection);
}

void TextBox::setSelLength(int length) {
    edit_.setSelLength(length);
    changed(Property::Selection);
}

void TextBox::setSelText(const std::string& text) {
    if (edit_.replaceSelection(text)) {
        textChanged();
    } else {
        changed(Property::Selection);
    }
}

bool TextBox::defaultKeyDown(int keyCode, int shift) {
    bool textWasChanged = false;
    // Locked is handed on as a flag instead of ending the call, so the buffer still sees the keys
    // of a locked field.
    const bool used = edit_.key(keyCode, shift, !props_.locked, textWasChanged);
    if (textWasChanged) {
        textChanged();
    } else if (used) {
        changed(Property::Selection);
    }
    return used;
}

void TextBox::defaultKeyPress(char character) {
    if (props_.locked) return;
    if (edit_.type(character, props_.maxLength, props_.multiLine)) textChanged();
}

void TextBox::enteredByTab() {
    edit_.selectAll();
    changed(Property::Selection);
}

void TextBox::textChanged() {
    // Reported before Change fires: if the handler sets the text again, that newer report comes
    // after this one.
    changed(Property::Text);
    fireChange();
}

}  // namespace ui
