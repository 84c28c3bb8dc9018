#include "products/found_item_display.h"

#include "core/till.h"
#include "ui/controls.h"

namespace products {

namespace {

const char* windowOfModule(char module) {
    switch (module) {
        case '0':
            return "cfmyy";
        case '1':
            return "cftuo";
        case '2':
            return "cfost";
        case '5':
            return "cfmja";
        default:
            return nullptr;
    }
}

}  // namespace

void showFoundItem(core::Till& till) {
    const char* name = windowOfModule(till.currentModule);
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
