/*
 * Reaches the settings window through the window service and the program frame alone, and takes
 * the shop headers from till.storeRecord as it stands at the call, so that record has to be filled
 * first.
 */
#include "core/settings_pages.h"

#include "core/program_frame.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "platform/text.h"

namespace core {

SettingsView* settingsView(const Till& till) {
    return windowView<SettingsView>(windowService(till).settingsWindow(till));
}

void reloadSettingsPages(Till& till) {
    programFrame(till).reloadSettingsPages(till);
}

void setShopHeaders(Till& till) {
    till.shopHeader1 = platform::trim(till.storeRecord.companyName.view());
    till.shopHeader2 = platform::trim(till.storeRecord.addressLine1.view());
    till.shopHeader3 = platform::trim(till.storeRecord.addressLine2.view());
}

}  // namespace core
