/*
 * Gives a control its container first and then its position and size; labels take the same path
 * with a fixed height, then get their caption.
 */
#include "ui/placement.h"

#include "ui/controls.h"

namespace ui {

void place(Control& control, Control& container, int left, int top, int width, int height) {
    control.setContainer(container);
    control.move(left, top, width, height);
}

void placeLabel(Label& control, Control& container, const std::string& caption, int left, int top,
                int width) {
    place(control, container, left, top, width, 255);
    control.setCaption(caption);
}

}  // namespace ui
