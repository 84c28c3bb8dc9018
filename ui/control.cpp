/*
 * Holds the properties common to all controls and links a control to its form, the application and
 * the back-end. A setter typically returns early when the value is the same, stores the new one
 * and then reports it through changed(), which stays silent until the form's events are live.
 * Changes that can take the focus away end with focusMayHaveMoved(). The questions about
 * visibility and focus walk the container chain outwards, so that chain must never form a loop.
 * The fire functions run the control's own handler or else that of its array.
 */
#include "ui/control.h"

#include <stdexcept>

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

Control::Control(Form& form, std::string name, int index, ControlKind kind)
    : form_(form), name_(std::move(name)), index_(index), kind_(kind) {
    // The form gets the reference while the derived part is not yet constructed, so virtual calls
    // made now would not reach the kind's overrides.
    form_.registerControl(*this);
}

Application& Control::app() const {
    return form_.app();
}

// Starts from a fresh Common, which also takes the control out of its container, then puts in the
// values that depend on the kind. resetOwn() comes last so that a kind can override what was set
// before it. Nothing is reported to the back-end from here.
void Control::resetProperties() {
    common_ = Common{};
    common_.tabStop = takesFocus();
    common_.backColor = defaultBackColor();
    common_.foreColor = defaultForeColor();
    resetOwn();
}

void Control::setTag(std::string tag) {
    if (tag == common_.tag) return;
    common_.tag = std::move(tag);
    changed(Property::Tag);
}

void Control::setEnabled(bool enabled) {
    if (enabled == common_.enabled) return;
    common_.enabled = enabled;
    changed(Property::Enabled);
    // The kind's hook and the focus check come after the new value is stored, so both see the
    // control as it now is. The focus check is last because it can run LostFocus and GotFocus
    // handlers.
    enabledChanged();
    focusMayHaveMoved();
}

void Control::setVisible(bool visible) {
    if (visible == common_.visible) return;
    common_.visible = visible;
    changed(Property::Visible);
    focusMayHaveMoved();
}

// One hidden container anywhere up the chain hides the control. The form's own visibility is not
// asked here; inSight() and canFocus() add it.
bool Control::isShown() const {
    for (const Control* c = this; c != nullptr; c = c->common_.container) {
        if (!c->common_.visible) return false;
    }
    return true;
}

void Control::setForeColor(Color color) {
    if (color == common_.foreColor) return;
    common_.foreColor = color;
    changed(Property::ForeColor);
}

void Control::setBackColor(Color color) {
    if (color == common_.backColor) return;
    common_.backColor = color;
    changed(Property::BackColor);
}

void Control::move(int left, int top, int width, int height) {
    // All four values are compared and reported together, so a move with a resize tells the
    // back-end once. setLeft, setTop, setWidth and setHeight come through here too.
    if (left == common_.left && top == common_.top && width == common_.width &&
        height == common_.height) {
        return;
    }
    common_.left = left;
    common_.top = top;
    common_.width = width;
    common_.height = height;
    changed(Property::Geometry);
}

void Control::setFontName(std::string name) {
    if (name == common_.fontName) return;
    common_.fontName = std::move(name);
    changed(Property::Font);
}

void Control::setFontSize(double points) {
    if (points == common_.fontSize) return;
    common_.fontSize = points;
    changed(Property::Font);
}

void Control::setFontBold(bool bold) {
    if (bold == common_.fontBold) return;
    common_.fontBold = bold;
    changed(Property::Font);
}

void Control::setToolTipText(std::string text) {
    if (text == common_.toolTipText) return;
    common_.toolTipText = std::move(text);
    changed(Property::ToolTipText);
}

// The position is not stored in the control: the form keeps the order, since moving one control
// shifts others.
int Control::tabIndex() const {
    return form_.tabIndexOf(*this);
}

void Control::setTabIndex(int tabIndex) {
    form_.moveInTabOrder(*this, tabIndex);
}

void Control::setTabStop(bool tabStop) {
    if (tabStop == common_.tabStop) return;
    common_.tabStop = tabStop;
    changed(Property::TabStop);
}

void Control::zOrder() {
    changed(Property::ZOrder);
}

void Control::setContainer(Control& container) {
    if (&container.form_ != &form_ || !container.isContainer()) {
        throw std::invalid_argument("control " + name_ + " cannot be put into " + container.name_);
    }
    // Walks outwards from the new container. If frame A sits in frame B, putting B into A meets B
    // on the second step and throws; putting a control into itself throws on the first. Without
    // this check the loops over containers would not end.
    for (const Control* c = &container; c != nullptr; c = c->common_.container) {
        if (c == this) throw std::invalid_argument("control " + name_ + " would contain itself");
    }
    if (common_.container == &container) return;
    // Left and top keep their numbers, which from now on count from the new container's corner.
    common_.container = &container;
    changed(Property::Container);
    focusMayHaveMoved();
}

bool Control::canFocus() const {
    if (!takesFocus() || !form_.isLoaded() || !form_.isShown() || !form_.enabled()) return false;
    // Starts at the control itself, so its own Enabled and Visible are tested along with those of
    // its containers.
    for (const Control* c = this; c != nullptr; c = c->common_.container) {
        if (!c->common_.enabled || !c->common_.visible) return false;
    }
    return true;
}

bool Control::inSight() const {
    if (!isShown() || !form_.isShown()) return false;
    for (const Control* c = this; c != nullptr; c = c->common_.container) {
        // Each step tests one box against the next one out, in that one's coordinates. A control
        // at left 1000 with width 500 has its middle at 1250: it is out of sight in a frame 1200
        // wide and in sight in one 1250 wide, as the edge still counts. The frame itself is then
        // tested against its own container or, at the outermost step, the form's scale size.
        const int middleX = c->common_.left + c->common_.width / 2;
        const int middleY = c->common_.top + c->common_.height / 2;
        const Control* box = c->common_.container;
        const int width = box != nullptr ? box->common_.width : form_.scaleWidth();
        const int height = box != nullptr ? box->common_.height : form_.scaleHeight();
        if (middleX < 0 || middleY < 0 || middleX > width || middleY > height) return false;
    }
    return true;
}

bool Control::setFocus() {
    return app().focusControl(*this, false);
}

bool Control::hasFocus() const {
    return app().activeControl() == this;
}

void Control::changed(Property property) {
    // Values set while events are not live are stored all the same; only the report is left out.
    if (form_.eventsLive()) app().backend().controlChanged(*this, property);
}

bool Control::eventsLive() const {
    return form_.eventsLive();
}

void Control::focusMayHaveMoved() {
    if (form_.eventsLive()) app().revalidateFocus();
}

void Control::fireClick() {
    if (!eventsLive()) return;
    // The two handlers are alternatives: the array's runs only when the element has none of its
    // own, and it gets the index to tell the elements apart. The other fire functions choose in
    // the same way.
    if (onClick) {
        onClick();
    } else if (arrayEvents_ != nullptr && arrayEvents_->onClick) {
        arrayEvents_->onClick(index_);
    }
}

void Control::fireDblClick() {
    if (!eventsLive()) return;
    if (onDblClick) {
        onDblClick();
    } else if (arrayEvents_ != nullptr && arrayEvents_->onDblClick) {
        arrayEvents_->onDblClick(index_);
    }
}

void Control::fireChange() {
    if (!eventsLive()) return;
    if (onChange) {
        onChange();
    } else if (arrayEvents_ != nullptr && arrayEvents_->onChange) {
        arrayEvents_->onChange(index_);
    }
}

void Control::fireGotFocus() {
    if (!eventsLive()) return;
    if (onGotFocus) {
        onGotFocus();
    } else if (arrayEvents_ != nullptr && arrayEvents_->onGotFocus) {
        arrayEvents_->onGotFocus(index_);
    }
}

void Control::fireLostFocus() {
    if (!eventsLive()) return;
    if (onLostFocus) {
        onLostFocus();
    } else if (arrayEvents_ != nullptr && arrayEvents_->onLostFocus) {
        arrayEvents_->onLostFocus(index_);
    }
}

// The arguments are passed on by reference, so the caller sees what the handler made of them, such
// as a key code set to 0. With no handler, or with events not live, they come back unchanged.
void Control::fireKeyDown(int& keyCode, int& shift) {
    if (!eventsLive()) return;
    if (onKeyDown) {
        onKeyDown(keyCode, shift);
    } else if (arrayEvents_ != nullptr && arrayEvents_->onKeyDown) {
        arrayEvents_->onKeyDown(index_, keyCode, shift);
    }
}

void Control::fireKeyUp(int& keyCode, int& shift) {
    if (!eventsLive()) return;
    if (onKeyUp) {
        onKeyUp(keyCode, shift);
    } else if (arrayEvents_ != nullptr && arrayEvents_->onKeyUp) {
        arrayEvents_->onKeyUp(index_, keyCode, shift);
    }
}

void Control::fireKeyPress(int& keyAscii) {
    if (!eventsLive()) return;
    if (onKeyPress) {
        onKeyPress(keyAscii);
    } else if (arrayEvents_ != nullptr && arrayEvents_->onKeyPress) {
        arrayEvents_->onKeyPress(index_, keyAscii);
    }
}

}  // namespace ui
