#include "core/settings_pages.h"

#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"

namespace core {

void reloadSettingsPages(Till& till) {
    if (SettingsPages* pages = loaded(existingView<SettingsPages>(till))) pages->luesivut(till);
}

void setShopHeaders(Till& till) {
    till.shopHeader1 = platform::trim(till.storeRecord.companyName.view());
    till.shopHeader2 = platform::trim(till.storeRecord.addressLine1.view());
    till.shopHeader3 = platform::trim(till.storeRecord.addressLine2.view());
}

}  // namespace core
