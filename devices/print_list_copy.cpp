/*
 * Lines are first copied out of a list box into plain strings, then written over the print
 * buffer's old content; the print functions at the end take no text of their own, so the buffer
 * must be filled before they are called. The port setting and whether a receipt printer is set
 * choose between sheet, receipt and kept text.
 */
#include "devices/print_list_copy.h"

#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/print_buffer.h"
#include "devices/printer_backends.h"
#include "devices/receipt_lines.h"
#include "devices/receipt_printing.h"
#include "devices/unprinted_text.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {
namespace {}  // namespace

bool hasLines(const ui::ListBox* list) {
    return list != nullptr && list->listCount() > 0;
}

std::vector<std::string> listLines(const ui::ListBox* list, bool cut) {
    std::vector<std::string> lines;
    if (list == nullptr) return lines;
    for (int i = 0; i < list->listCount(); ++i)
        lines.push_back(cut ? platform::left(list->list(i), kReceiptWidth) : list->list(i));
    return lines;
}

void copyListToBuffer(core::Till& till, const ui::ListBox* list, bool cut) {
    // The lines are copied out before the buffer is cleared, so `list` may be the print buffer
    // itself.
    fillPrintBuffer(till, listLines(list, cut));
}

void fillPrintBuffer(core::Till& till, const std::vector<std::string>& lines) {
    ui::ListBox* buffer = printBuffer(till);
    // Without a print buffer the lines are dropped silently.
    if (buffer == nullptr) return;
    buffer->clear();
    for (const std::string& line : lines) buffer->addItem(line);
}

bool receiptPortIsA4(const core::Till& till, const std::string& defaultPort) {
    return deviceSetting(till, "Portti", defaultPort) == "A4";
}

void printOnReceiptOrKeep(core::Till& till) {
    if (receiptPrinterSet(till)) {
        printReceiptBuffer(till, "");
    } else if (const ui::ListBox* buffer = printBuffer(till)) {
        // Uncut, so the kept text has the buffer's lines at full length; with no buffer either,
        // nothing is kept.
        keepUnprintedText(till, listLines(buffer, false));
    }
}

void printOnSheetOrReceipt(core::Till& till) {
    if (receiptPortIsA4(till, "A4")) {
        printBufferOnA4(till);
    } else {
        printOnReceiptOrKeep(till);
    }
}

}  // namespace devices
