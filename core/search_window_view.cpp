/*
 * Finds the search window through the window service and returns it as its view.
 */
#include "core/search_window_view.h"

#include "core/window_service.h"
#include "core/window_views.h"

namespace core {

SearchWindowView* searchWindowView(const Till& till) {
    return windowView<SearchWindowView>(windowService(till).searchWindow(till));
}

}  // namespace core
