#include <vector>

#include "core/till.h"
#include "devices/print_buffer.h"
#include "devices/printer_backends.h"
#include "ui/list_box.h"

namespace devices {

void printBufferOnA4(core::Till& till) {
    ui::ListBox* buffer = printBuffer(till);
    if (buffer == nullptr) return;
    std::vector<std::string> lines;
    for (int i = 0; i < buffer->listCount(); ++i)
        lines.push_back(std::string(30, ' ') + buffer->list(i));
    // A sheet that does not come out is not reported: the buffer is emptied either way.
    if (till.devices.pagePrinter != nullptr)
        till.devices.pagePrinter->printLines(till.devices.currentPrinter,
                                             {"Courier New", 10, false}, lines);
    buffer->clear();
}

}  // namespace devices
