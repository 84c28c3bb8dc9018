/*
 * Keeps the value of a progress bar or scroll bar inside its range and reports changes through
 * changed(). Setters and keys alike bring the value to the nearest end by the same clamp. The two
 * differ when a limit moves: the progress bar adjusts its value and reports only the range, while
 * the scroll bar passes its value through setValue, so Change may fire.
 */
#include "ui/bars.h"

#include <algorithm>

#include "ui/key_codes.h"

namespace ui {
namespace {

// std::clamp is undefined when its lower bound exceeds its upper, so the ends are sorted first:
// with min 100 and max 0, a value of 120 becomes 100.
int clampToRange(int value, int min, int max) {
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace

ProgressBar::ProgressBar(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::ProgressBar) {}

void ProgressBar::resetOwn() {
    min_ = 0;
    max_ = 100;
    value_ = 0;
}

void ProgressBar::setMin(int min) {
    min_ = min;
    value_ = clampToRange(value_, min_, max_);
    changed(Property::Range);
}

void ProgressBar::setMax(int max) {
    max_ = max;
    value_ = clampToRange(value_, min_, max_);
    changed(Property::Range);
}

void ProgressBar::setValue(int value) {
    const int clamped = clampToRange(value, min_, max_);
    if (clamped == value_) return;
    value_ = clamped;
    changed(Property::Value);
}

ScrollBar::ScrollBar(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::ScrollBar) {}

void ScrollBar::resetOwn() {
    vertical_ = true;
    min_ = 0;
    max_ = 32767;
    value_ = 0;
    smallChange_ = 1;
    largeChange_ = 1;
}

void ScrollBar::setMin(int min) {
    min_ = min;
    changed(Property::Range);
    // Must follow the assignment of min_: setValue clamps against the new limit, and does nothing
    // when the value still fits.
    setValue(value_);
}

void ScrollBar::setMax(int max) {
    max_ = max;
    changed(Property::Range);
    setValue(value_);
}

void ScrollBar::setValue(int value) {
    const int clamped = clampToRange(value, min_, max_);
    if (clamped == value_) return;
    value_ = clamped;
    changed(Property::Value);
    fireChange();
}

bool ScrollBar::defaultKeyDown(int keyCode, int /*shift*/) {
    // Keys move toward Min or Max rather than down or up in number: with Min 100, Max 0 and value
    // 50, Down gives 49.
    const int direction = max_ >= min_ ? 1 : -1;
    switch (keyCode) {
        case kKeyUp:
        case kKeyLeft:
            setValue(value_ - direction * smallChange_);
            return true;
        case kKeyDown:
        case kKeyRight:
            setValue(value_ + direction * smallChange_);
            return true;
        case kKeyPageUp:
            setValue(value_ - direction * largeChange_);
            return true;
        case kKeyPageDown:
            setValue(value_ + direction * largeChange_);
            return true;
        case kKeyHome:
            setValue(min_);
            return true;
        case kKeyEnd:
            setValue(max_);
            return true;
        default:
            return false;
    }
}

}  // namespace ui
