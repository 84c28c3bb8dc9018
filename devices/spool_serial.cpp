#include "core/companion_start.h"
#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/printer_backends.h"
#include "devices/rest_time.h"
#include "devices/serial_control.h"
#include "devices/spool_file.h"
#include "platform/text.h"

namespace devices {
namespace {

// The label printer's job, always sent at the label printer's own speed.

bool sendInBursts(core::Till& till, const std::string& bytes, int burstSize, int pauseSeconds) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t number = i + 1;
        if (burstSize > 0 && number % static_cast<std::size_t>(burstSize) == 0)
            waitWhileSecondsBelow(till, till.clock.now(), pauseSeconds);
        if (!serialOutput(till, std::string_view(bytes).substr(i, 1))) return false;
    }
    return true;
}

}  // namespace

void printSpoolSerial(core::Till& till, const std::string& portField) {
    const std::string batch = core::findCompanion(till, till.programFolder + "printti.bat");
    if (!batch.empty()) {
        core::startCompanion(till, batch, "", platform::WindowStyle::MinimisedNoFocus);
        return;
    }
    const int burstSize = wholeSetting(till, "PuskuriKoko", "0", 32767);
    const int pauseSeconds = restSeconds(till, "PuskuriAika", "0");
    till.devices.customerDisplayState = 0;

    closeSerialPort(till);
    SerialControl& control = till.devices.serialControl;
    control.settings = platform::lowerCase(till.devices.currentSpoolFile) == kLabelJob
                           ? "9600,n,8,1"
                           : deviceSetting(till, "Baudit", "9600,n,8,1");
    control.commPort = static_cast<int16_t>(portDigit(portField));
    // Any failure ends the send quietly; the spool stays for the next print.
    if (!openSerialPort(till)) return;
    const auto bytes = readSpool(till);
    bool sent = bytes.has_value();
    if (sent && !till.devices.customerDisplayOffCodes.empty())
        sent = serialOutput(till, till.devices.customerDisplayOffCodes);
    if (sent) {
        sent = platform::trim(portField).size() == 4 && burstSize == 0
                   ? serialOutput(till, *bytes)
                   : sendInBursts(till, *bytes, burstSize, pauseSeconds);
    }
    closeSerialPort(till);
    if (sent) deleteSpool(till);
}

}  // namespace devices
