/*
 * Forwards the rebuild to the settings window, testing the application pointer first because a
 * till may have none.
 */
#include "admin/receipt_end_text.h"

#include "admin/settings_window.h"
#include "core/till.h"
#include "ui/application.h"

namespace admin {

void rebuildReceiptEndText(core::Till& till) {
    if (till.app == nullptr) return;
    if (auto* settings = till.app->existingForm<SettingsWindow>()) settings->lopputeksti(till);
}

}  // namespace admin
