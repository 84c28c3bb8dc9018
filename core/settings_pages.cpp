#include "core/settings_pages.h"

#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"

namespace core {

void reloadSettingsPages(Till& till) {
    if (till.app == nullptr) return;
    ui::Form* window = till.app->findForm("kassa2");
    auto* pages = dynamic_cast<SettingsPages*>(window);
    if (pages == nullptr) return;
    window->load();
    pages->luesivut(till);
}

void setShopHeaders(Till& till) {
    till.shopHeader1 = platform::trim(till.storeRecord.companyName.view());
    till.shopHeader2 = platform::trim(till.storeRecord.addressLine1.view());
    till.shopHeader3 = platform::trim(till.storeRecord.addressLine2.view());
}

}  // namespace core
