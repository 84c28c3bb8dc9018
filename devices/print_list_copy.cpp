#include "devices/print_list_copy.h"

#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/print_buffer.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {
namespace {

constexpr long kReceiptWidth = 38;

}  // namespace

bool hasLines(const ui::ListBox* list) {
    return list != nullptr && list->listCount() > 0;
}

void copyListToBuffer(core::Till& till, const ui::ListBox* list, bool cut) {
    ui::ListBox* buffer = printBuffer(till);
    if (buffer == nullptr) return;
    buffer->clear();
    if (list == nullptr) return;
    for (int i = 0; i < list->listCount(); ++i)
        buffer->addItem(cut ? platform::left(list->list(i), kReceiptWidth) : list->list(i));
}

bool receiptPortIsA4(const core::Till& till, const std::string& defaultPort) {
    return deviceSetting(till, "Portti", defaultPort) == "A4";
}

void printOnSheetOrReceipt(core::Till& till) {
    if (receiptPortIsA4(till, "A4")) {
        printBufferOnA4(till);
    } else {
        printReceiptBuffer(till, "");
    }
}

}  // namespace devices
