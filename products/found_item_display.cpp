#include "products/found_item_display.h"

#include "core/search_window_view.h"
#include "core/till.h"
#include "core/window_views.h"

namespace products {

void showFoundItem(core::Till& till) {
    // Only the windows that show items take part: the others have no FoundItemView.
    if (FoundItemView* view = core::loaded(core::frontModuleView<FoundItemView>(till)))
        view->showFoundItem(till);
}

bool searchPickInProgress(const core::Till& till) {
    const core::SearchWindowView* search = core::searchWindowView(till);
    return search != nullptr && search->registerPickInProgress();
}

}  // namespace products
