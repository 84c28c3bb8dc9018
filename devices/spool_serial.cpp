/*
 * Sends the current spool to a printer on a serial port, unless a printti.bat is found, which is
 * started instead. The port is closed, given its settings and opened again; the hand-over is
 * recorded before the first byte goes out. After the sending the port is closed, and the result
 * decides whether the spool is deleted or its unprinted rest kept. The customer display's off
 * codes go out through the same port ahead of the document.
 */
#include "core/companion_start.h"
#include "core/till.h"
#include "devices/device_paths.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/printer_health.h"
#include "devices/rest_time.h"
#include "devices/serial_control.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "platform/text.h"

namespace devices {
namespace {

// Writes one byte at a time, so that on a failure `taken` tells how many bytes went before it. The
// port must already be open.
platform::DeviceWrite sendInBursts(core::Till& till, const std::string& bytes, int burstSize,
                                   int pauseSeconds) {
    platform::DeviceWrite sent{.opened = true};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t number = i + 1;
        // The pause comes before the byte that completes a burst: with a size of 4 it falls before
        // bytes 4, 8 and 12. A size of 0 means no pauses, and testing it first avoids a division
        // by zero.
        if (burstSize > 0 && number % static_cast<std::size_t>(burstSize) == 0)
            waitWhileSecondsBelow(till, till.clock.now(), pauseSeconds);
        const platform::DeviceWrite one = serialOutput(till, std::string_view(bytes).substr(i, 1));
        if (!one.whole) {
            sent.timedOut = one.timedOut;
            return sent;
        }
        ++sent.taken;
    }
    sent.whole = true;
    return sent;
}

}  // namespace

void printSpoolSerial(core::Till& till, const std::string& portField) {
    // With the batch found, this function leaves the spool and its hand-over record as they are.
    const std::string batch = core::findCompanion(till, till.programFolder + "printti.bat");
    if (!batch.empty()) {
        core::startCompanion(till, batch, "", platform::WindowStyle::MinimisedNoFocus);
        return;
    }
    const int burstSize = wholeSetting(till, "PuskuriKoko", "0", 32767);
    const int pauseSeconds = restSeconds(till, "PuskuriAika", "0");
    till.devices.customerDisplayState = 0;

    const std::string printer = platform::trim(portField);
    closeSerialPort(till);
    SerialControl& control = till.devices.serialControl;
    control.settings = platform::lowerCase(till.devices.currentSpoolFile) == kLabelJob
                           ? "9600,n,8,1"
                           : deviceSetting(till, "Baudit", "9600,n,8,1");
    control.commPort = static_cast<int16_t>(portDigit(portField));
    if (!settleInterruptedHandOver(till)) return;
    const auto bytes = spoolToHandOver(till);
    if (!bytes) return;
    if (!noteHandOver(till, *bytes)) return;
    if (!openSerialPort(till)) {
        // Nothing has gone to the printer yet, so the record just made is closed at once.
        handOverAnswered(till);
        spoolKept(till, printer, 0, PrintFault::Unreachable);
        return;
    }
    // A printer that did not answer before in this sign-in gets a short check, not its limit.
    const std::string device = serialDevicePath(till, control.commPort);
    control.port.checkMs = printerCheckMs(till, device);
    const bool checked = control.port.checkMs > 0;
    // Starts as whole so that the document goes out when there are no off codes; off codes that
    // fail hold the document back.
    platform::DeviceWrite sent{.opened = true, .whole = true};
    if (!till.devices.customerDisplayOffCodes.empty())
        sent = serialOutput(till, till.devices.customerDisplayOffCodes);
    if (sent.whole) {
        // The spool goes in one write for a four-character port name such as "COM1" without
        // bursts; "COM10" goes byte by byte.
        sent = printer.size() == 4 && burstSize == 0
                   ? serialOutput(till, *bytes)
                   : sendInBursts(till, *bytes, burstSize, pauseSeconds);
    }
    // Must be read before the reset below: a check time still standing after the sending counts as
    // nothing taken.
    const bool nothingTaken = control.port.checkMs > 0;
    control.port.checkMs = 0;
    closeSerialPort(till);
    if (sent.timedOut) printerWaited(till, device, checked && nothingTaken);
    // What the printer took is printed: only the rest waits for the next print.
    if (sent.whole) {
        printerAnswered(till, device);
        handOverTaken(till, bytes->size());
        spoolSent(till);
        handOverAnswered(till);
    } else {
        handOverTaken(till, sent.taken);
        keepSpoolRest(till, sent.taken);
        handOverAnswered(till);
        // Passes 0 because the spool is already cut: with 40 of 100 bytes taken 60 remain, and
        // passing 40 again would drop 40 unprinted ones.
        spoolKept(till, printer, 0, sent.timedOut ? PrintFault::NoAnswer : PrintFault::Unreachable);
    }
}

}  // namespace devices
