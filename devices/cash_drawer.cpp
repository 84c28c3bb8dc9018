#include "devices/cash_drawer.h"

#include "core/companion_start.h"
#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/print_buffer.h"
#include "devices/printer_backends.h"
#include "devices/rest_time.h"
#include "devices/spool_file.h"
#include "platform/text.h"

namespace devices {

int cashDrawerKeyCode(const core::Till& till) {
    const std::string key = till.registry.get("Kuitit", "Avain", "\xFF");
    return key.empty() ? 255 : static_cast<unsigned char>(key.front());
}

void openCashDrawer(core::Till& till) {
    const std::string drawer = deviceSetting(till, "Laatikko");
    if (drawer.empty()) return;
    if (drawer == "6200") {
        core::startCompanion(till, till.programFolder + "PT6200CashDrawerKick.exe", "",
                             platform::WindowStyle::NormalFocus);
        return;
    }
    const std::string field = portField(deviceSetting(till, "Portti"));
    const std::string type = field.substr(0, 3);
    if (platform::trim(field).empty() || type == "WIN") return;

    DevicesState& devices = till.devices;
    devices.currentSpoolFile = type == "RAW"   ? kRawSpool
                               : type == "COM" ? kSerialSpool
                               : type == "ING" ? kIngKickSpool
                                               : kIngSpool;
    const int restTime = restSeconds(till, "Viive", "2");
    // The kick shares its file with the receipts of a raw or serial printer: a receipt that could
    // not be sent waits there to go out before the drawer opens.
    if (!appendKickToSpool(till, codeListBytes(drawer))) return;
    waitWhileSecondsBelow(till, devices.lastPrintTime, restTime);
    devices.lastPrintTime = till.clock.now();
    showPrinterBusy(till, true);

    if (devices.currentSpoolFile == kRawSpool) {
        printSpoolRaw(till);
    } else if (devices.currentSpoolFile == kSerialSpool) {
        printSpoolSerial(till, field);
    } else {
        printSpoolOnLinePrinter(till, field);
    }

    const double kicked = till.clock.now();
    showPrinterBusy(till, false);
    waitWhileSecondsBelow(till, kicked, restSeconds(till, "LaatikkoViive", "0"));
}

}  // namespace devices
