#include "core/till.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "platform/text.h"

namespace devices {

void printSpoolIng(core::Till& till, const std::string& portField) {
    // Without the object, or when one of its calls fails, nothing is printed and the spool
    // waits for the next print, as with a serial printer that does not answer.
    if (!till.devices.createIngPrinter) return;
    const std::unique_ptr<platform::IngPrinter> printer = till.devices.createIngPrinter();
    if (printer == nullptr || !printer->openPort(platform::mid(portField, 4, 1))) return;
    const auto text = readSpool(till);
    const bool printed = text.has_value() &&
                         printer->printerCommand("SET PRINT FONT 42 COLUMN MODE") &&
                         printer->printText(*text);
    if (printer->close() && printed) deleteSpool(till);
}

}  // namespace devices
