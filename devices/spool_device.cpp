#include "core/till.h"
#include "devices/device_paths.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "platform/device_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {

using namespace platform::literals;

void copySpoolToDevice(core::Till& till, const std::string& deviceName) {
    settleInterruptedHandOver(till);
    // The printer had all of it before the till stopped: nothing is left to send.
    if (!platform::fileExists(spoolPath(till))) return;
    const auto bytes = readSpool(till);
    const std::string device = deviceFilePath(till, deviceName);
    platform::DeviceWrite sent;
    if (bytes && !device.empty()) {
        if (!noteHandOver(till, *bytes)) return;
        sent = platform::writeToDevice(device, *bytes, till.devices.deviceTimeLimitMs);
    }
    if (sent.whole) {
        handOverTaken(till, bytes->size());
        spoolSent(till);
        handOverAnswered(till);
        return;
    }
    // What the device took is printed: only the rest waits, and the question below tells the
    // cashier. The device is tried again at the next document.
    handOverTaken(till, sent.taken);
    keepSpoolRest(till, sent.taken);
    handOverAnswered(till);
    // Whatever the answer, the job waits in its spool for a later print of the same name.
    till.boxes.show(" Tarkista miksi "_w + deviceName + " -portti ei ole nyt käytettävissä. "_w +
                        "\r\n\r\n Onko vika korjattu?",
                    ui::kYesNo + ui::kIconStop, " Tulostusvirhe ");
}

void printSpoolOnLinePrinter(core::Till& till, const std::string& portField) {
    if (platform::trim(portField).size() == 4) {
        copySpoolToDevice(till, portField + ":");
    } else {
        startLinePrinterCompanion(till, portField);
    }
}

}  // namespace devices
