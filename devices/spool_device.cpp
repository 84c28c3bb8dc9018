#include <optional>

#include "core/till.h"
#include "devices/device_paths.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/printer_health.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "platform/device_file.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {

using namespace platform::literals;

namespace {

// The port a device name such as "LPT1:" stands for, as the cashier knows it.
std::string portOf(const std::string& deviceName) {
    return platform::trim(deviceName.substr(0, deviceName.find(':')));
}

// How a port with no device of this machine is given one.
std::string namingAdvice(const std::string& port) {
    return "Laitteen voi nimetä asetustiedoston osaan [Laitteet], esimerkiksi "_w + port +
           "=/dev/usb/lp0.";
}

// A drawer kick to a port name that stands for no device of this machine (an ING printer's
// "ING1", say) cannot go however often it is tried: the cashier is told once a sign-in, with how
// to name the device, and the kick waits in its spool without a question at every sale.
void kickWithoutDevice(core::Till& till, const std::string& deviceName) {
    std::optional<int32_t>& told = till.devices.kickWithoutDeviceToldAtLogin;
    if (told == till.loginRunCount) return;
    told = till.loginRunCount;
    const std::string port = portOf(deviceName);
    till.boxes.show("Kassalaatikon avauskoodia ei voitu lähettää: portille "_w + port +
                        " ei ole laitetta. Avaa laatikko käsin.\r\n\r\n"_w + namingAdvice(port),
                    ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

// What befell the port's device, with its file: the cashier or the shop's support can tell a
// printer that is off or unplugged from one that is not named at all.
std::string whyNotTaken(const std::string& deviceName, const std::string& device,
                        const platform::DeviceWrite& sent) {
    if (device.empty()) {
        const std::string port = portOf(deviceName);
        return " Portille "_w + port + " ei ole laitetta. " + namingAdvice(port);
    }
    if (sent.timedOut) return " Laite "_w + device + " ei ottanut tulostetta vastaan ajoissa."_w;
    return " " +
           platform::systemErrorText(
               sent.error, sent.opened ? platform::FileStep::Write : platform::FileStep::Open,
               device) +
           ".";
}

bool isKickSpool(const core::Till& till) {
    return till.devices.currentSpoolFile == kIngSpool ||
           till.devices.currentSpoolFile == kIngKickSpool;
}

}  // namespace

void copySpoolToDevice(core::Till& till, const std::string& deviceName) {
    if (isKickSpool(till) && deviceFilePath(till, deviceName).empty()) {
        kickWithoutDevice(till, deviceName);
        return;
    }
    if (!settleInterruptedHandOver(till)) return;
    const auto bytes = spoolToHandOver(till);
    if (!bytes) return;
    const std::string device = deviceFilePath(till, deviceName);
    // A device that did not answer before in this sign-in gets a short check, not its limit.
    const int check = printerCheckMs(till, device);
    platform::DeviceWrite sent;
    if (!device.empty()) {
        if (!noteHandOver(till, *bytes)) return;
        sent = platform::writeToDevice(device, *bytes, till.devices.deviceTimeLimitMs, {}, check);
    }
    if (sent.timedOut) printerWaited(till, device, check > 0 && sent.taken == 0);
    if (sent.whole) {
        printerAnswered(till, device);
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
    // The cashier who asked for the drawer hears each time that it stayed shut.
    if (till.devices.kickInHand) {
        tellKickKept(till, portOf(deviceName), PrintFault::Unreachable);
        return;
    }
    // Whatever the answer, the job waits in its spool for a later print of the same name.
    till.boxes.show(" Tarkista miksi "_w + deviceName + " -portti ei ole nyt käytettävissä. "_w +
                        "\r\n\r\n" + whyNotTaken(deviceName, device, sent) +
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
