/*
 * Turns keys, mouse clicks and values set from code into Click events for three kinds of button.
 * Check boxes and option buttons change through setValue, which ignores an unchanged value and
 * otherwise stores and reports the new one before any Click, so a handler sees the finished state.
 * An option button also clears the rest of its group before that Click.
 */
#include "ui/buttons.h"

#include <vector>

#include "ui/form.h"
#include "ui/key_codes.h"

namespace ui {

CommandButton::CommandButton(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::CommandButton) {}

void CommandButton::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed(Property::Caption);
}

bool CommandButton::defaultKeyDown(int keyCode, int /*shift*/) {
    if (keyCode != kKeyReturn) return false;
    fireClick();
    return true;
}

void CommandButton::defaultKeyPress(char character) {
    if (character == ' ') fireClick();
}

CheckBox::CheckBox(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::CheckBox) {}

void CheckBox::resetOwn() {
    caption_.clear();
    value_ = kUnchecked;
}

void CheckBox::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed(Property::Caption);
}

void CheckBox::setValue(int value) {
    if (value == value_) return;
    value_ = value;
    changed(Property::Value);
    fireClick();
}

void CheckBox::defaultKeyPress(char character) {
    // A greyed box (2) becomes ticked, since only kChecked leads to kUnchecked; setValue fires the
    // Click.
    if (character == ' ') setValue(value_ == kChecked ? kUnchecked : kChecked);
}

void CheckBox::mouseClick() {
    setValue(value_ == kChecked ? kUnchecked : kChecked);
}

OptionButton::OptionButton(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::OptionButton) {}

void OptionButton::resetOwn() {
    caption_.clear();
    value_ = false;
}

void OptionButton::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed(Property::Caption);
}

bool OptionButton::sameGroup(const OptionButton& other) const {
    return &other.form() == &form() && other.container() == container();
}

void OptionButton::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    changed(Property::Value);
    // Clearing an option ends here: no Click, and no other is chosen, so a group can be left with
    // none.
    if (!value) return;
    for (Control* control : form().controls()) {
        if (control == this || control->kind() != ControlKind::OptionButton) continue;
        auto* other = static_cast<OptionButton*>(control);
        if (other->value_ && sameGroup(*other)) {
            other->value_ = false;
            other->changed(Property::Value);
        }
    }
    fireClick();
}

bool OptionButton::defaultKeyDown(int keyCode, int /*shift*/) {
    int step = 0;
    if (keyCode == kKeyUp || keyCode == kKeyLeft) step = -1;
    if (keyCode == kKeyDown || keyCode == kKeyRight) step = 1;
    if (step == 0) return false;
    std::vector<OptionButton*> group;
    int self = 0;
    for (Control* control : form().tabOrder()) {
        if (control->kind() != ControlKind::OptionButton) continue;
        auto* option = static_cast<OptionButton*>(control);
        if (option == this) self = static_cast<int>(group.size());
        // This option joins even when it cannot take the focus, so that self is its index in the
        // group; the others must be focusable.
        if (option == this || (sameGroup(*option) && option->canFocus())) group.push_back(option);
    }
    const int count = static_cast<int>(group.size());
    if (count < 2) return true;
    // Adding count keeps the remainder from going negative, so the arrows wrap: in a group of 3,
    // Up from index 0 gives (0 - 1 + 3) % 3 = 2.
    OptionButton* next = group[static_cast<std::size_t>((self + step + count) % count)];
    // The choice follows the focus: when the focus does not move, the value stays as it was.
    if (next->setFocus()) next->setValue(true);
    return true;
}

void OptionButton::defaultKeyPress(char character) {
    if (character == ' ') setValue(true);
}

void OptionButton::mouseClick() {
    // setValue would ignore a click on the option already chosen, so its Click is fired directly.
    if (value_) {
        fireClick();
    } else {
        setValue(true);
    }
}

}  // namespace ui
