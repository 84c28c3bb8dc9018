/*
 * Finds a created module window by its letter; the first match wins.
 */
#include "core/window_views.h"

namespace core {

ui::Form* moduleWindow(const Till& till, char module) {
    for (ModuleWindow* window : existingViews<ModuleWindow>(till)) {
        // A cast across from the view to the form, null if the object is no form.
        if (window->moduleLetter() == module) return dynamic_cast<ui::Form*>(window);
    }
    return nullptr;
}

}  // namespace core
