/*
 * Links printing to the till's windows, and copes with a till that has no application.
 */
#include "devices/print_buffer.h"

#include "core/menu_window.h"
#include "core/till.h"
#include "ui/application.h"

namespace devices {

ui::ListBox* printBuffer(core::Till& till) {
    if (till.app == nullptr) return nullptr;
    return &core::printBufferList(till);
}

void showPrinterBusy(core::Till& till, bool busy) {
    // Calls are not counted here: one with false asks for the default pointer, however many with
    // true preceded it.
    if (till.app != nullptr)
        till.app->screen().setMousePointer(busy ? ui::kPointerHourglass : ui::kPointerDefault);
}

}  // namespace devices
