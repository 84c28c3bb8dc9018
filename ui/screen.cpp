/*
 * Tells the back-end of a pointer shape only when it differs.
 */
#include "ui/screen.h"

#include "ui/backend.h"

namespace ui {

void Screen::setMousePointer(int pointer) {
    if (pointer == mousePointer_) return;
    mousePointer_ = pointer;
    backend_.mousePointerChanged(pointer);
}

}  // namespace ui
