/*
 * Stores the captions of labels and frames and the label's alignment, reporting a value through
 * changed() only when it differs from the stored one.
 */
#include "ui/label.h"

namespace ui {

Label::Label(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::Label) {}

// Writes the fields directly, so a reset sends no changed() from here, unlike the setters.
void Label::resetOwn() {
    caption_.clear();
    alignment_ = 0;
}

void Label::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed(Property::Caption);
}

void Label::setAlignment(int alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    changed(Property::Alignment);
}

Frame::Frame(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::Frame) {}

void Frame::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed(Property::Caption);
}

}  // namespace ui
