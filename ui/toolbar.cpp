/*
 * Keeps a toolbar's buttons in one vector, numbered from 1, and carries clicks to the handler.
 * Each setter here compares first and tells the owning toolbar of a change to its Buttons property
 * only when the value differs. Adding a button tells it once, and a click looks its button up
 * through the same range check as any other caller.
 */
#include "ui/toolbar.h"

#include <stdexcept>

namespace ui {

void ToolbarButton::changed() {
    toolbar_->changed(Property::Buttons);
}

void ToolbarButton::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed();
}

void ToolbarButton::setToolTipText(std::string text) {
    if (text == toolTipText_) return;
    toolTipText_ = std::move(text);
    changed();
}

void ToolbarButton::setImage(std::string key) {
    if (key == image_) return;
    image_ = std::move(key);
    changed();
}

void ToolbarButton::setStyle(int style) {
    if (style == style_) return;
    style_ = style;
    changed();
}

void ToolbarButton::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed();
}

void ToolbarButton::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

Toolbar::Toolbar(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::Toolbar) {}

void Toolbar::resetOwn() {
    buttons_.clear();
    imageList_.clear();
    move(0, 0, width(), 600);
}

ToolbarButton& Toolbar::addButton(std::string caption, std::string toolTipText, std::string image) {
    ToolbarButton button(*this);
    // The fields are filled directly because the setters would report changes for a button not yet
    // in the vector.
    button.caption_ = std::move(caption);
    button.toolTipText_ = std::move(toolTipText);
    button.image_ = std::move(image);
    buttons_.push_back(std::move(button));
    changed(Property::Buttons);
    // The reference holds only until the next button is added, as a growing vector moves its
    // elements.
    return buttons_.back();
}

ToolbarButton& Toolbar::addSeparator() {
    ToolbarButton& separator = addButton();
    separator.style_ = kButtonSeparator;
    return separator;
}

ToolbarButton& Toolbar::button(int number) {
    // The cast is sound because this toolbar is not const; the range check stays in the const
    // overload alone.
    return const_cast<ToolbarButton&>(static_cast<const Toolbar&>(*this).button(number));
}

const ToolbarButton& Toolbar::button(int number) const {
    if (number < 1 || number > buttonCount()) {
        throw std::out_of_range(name() + ": no button " + std::to_string(number));
    }
    // With four buttons, number 4 reads index 3, while 0 and 5 have thrown above.
    return buttons_[static_cast<std::size_t>(number - 1)];
}

bool Toolbar::clickButton(int number) {
    const ToolbarButton& clicked = button(number);
    if (!clicked.enabled_ || !clicked.visible_ || clicked.style_ == kButtonSeparator) return false;
    // True means the button can be clicked, even when events are not live or no handler is set. A
    // number out of range throws instead of giving false.
    if (eventsLive() && onButtonClick) onButtonClick(number);
    return true;
}

}  // namespace ui
