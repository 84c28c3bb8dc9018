#include "products/found_item_display.h"

#include "core/named_window.h"
#include "core/till.h"
#include "ui/controls.h"

namespace products {

void showFoundItem(core::Till& till) {
    // Only the windows that show items take part: the others have no FoundItemView.
    const char* name = core::moduleWindowName(till.currentModule);
    if (name == nullptr || till.app == nullptr) return;
    ui::Form* window = till.app->findForm(name);
    auto* view = dynamic_cast<FoundItemView*>(window);
    if (view == nullptr) return;
    window->load();
    view->showFoundItem(till);
}

bool searchPickInProgress(const core::Till& till) {
    if (till.app == nullptr) return false;
    const ui::Form* search = till.app->findForm("cfhae");
    if (search == nullptr || !search->isLoaded()) return false;
    const ui::Control* list = search->findControl("haen");
    return list != nullptr && list->visible() && !list->tag().empty();
}

}  // namespace products
