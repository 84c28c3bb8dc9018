#include <vector>

#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/print_buffer.h"
#include "devices/printer_backends.h"
#include "devices/unprinted_text.h"
#include "ui/list_box.h"

namespace devices {

void printBufferOnA4(core::Till& till) {
    ui::ListBox* buffer = printBuffer(till);
    if (buffer == nullptr) return;
    std::vector<std::string> shifted;
    for (int i = 0; i < buffer->listCount(); ++i)
        shifted.push_back(std::string(30, ' ') + buffer->list(i));
    const bool printed = till.devices.pagePrinter != nullptr &&
                         till.devices.pagePrinter->printLines(
                             till.devices.currentPrinter, {"Courier New", 10, false}, shifted) ==
                             platform::PagePrint::Printed;
    // A sheet that does not come out (no printer, none that works, or one that did not answer in
    // time) is kept as text instead, and named: the lines the sheet would have held, its margin
    // too, so that it prints from the desktop as it would have come out.
    if (!printed) keepUnprintedText(till, shifted);
    buffer->clear();
}

}  // namespace devices
