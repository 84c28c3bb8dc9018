#include "devices/cash_drawer.h"

#include "core/companion_start.h"
#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/print_buffer.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/printer_health.h"
#include "devices/rest_time.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "devices/unanswered_job.h"
#include "platform/text.h"

namespace devices {

using namespace platform::literals;

namespace {

class KickInHand {
  public:
    KickInHand(DevicesState& devices, bool inSpool) : devices_(devices) {
        devices_.kickInHand = true;
        devices_.kickInSpool = inSpool;
    }
    ~KickInHand() {
        devices_.kickInHand = false;
        devices_.kickInSpool = false;
    }
    KickInHand(const KickInHand&) = delete;
    KickInHand& operator=(const KickInHand&) = delete;

  private:
    DevicesState& devices_;
};

// A kick waiting at the spool's end takes the place of the one asked for now, so that kicks that
// failed do not pile up. That holds only for a kick known not to have gone: one whose print
// system answered after its limit, or whose till stopped while handing it over, may have opened
// the drawer already. Such a hand-over is settled first: gone, it is cut from the spool and the
// new kick goes on its own; not gone, it is the new kick. false when the spool cannot be cut to
// what is still to go (the cashier is told): it must then not take the kick.
bool settleWaitingKick(core::Till& till) {
    if (unansweredJobWaits(till)) {
        // Still unsettled, it waits for the spool's next print, and this kick is told with it.
        if (printSystemAnswers(till) && !settleUnansweredJob(till))
            printerWaited(till, kPrintSystemKey, false);
        return true;
    }
    return settleInterruptedHandOver(till);
}

}  // namespace

int cashDrawerKeyCode(const core::Till& till) {
    const std::string key = till.registry.get("Kuitit", "Avain", "\xFF");
    return key.empty() ? 255 : static_cast<unsigned char>(key.front());
}

void openCashDrawer(core::Till& till) {
    const std::string drawer = deviceSetting(till, "Laatikko");
    if (drawer.empty()) return;
    if (drawer == "6200") {
        const std::string program = "PT6200CashDrawerKick.exe";
        if (!core::tryStartCompanion(till, till.programFolder + program, "",
                                     platform::WindowStyle::NormalFocus)) {
            tellDrawerNotOpened(till, "ohjelmaa "_w + program +
                                          " ei voitu käynnistää. Tarkista, että ohjelma on "
                                          "asennettu."_w);
        }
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
    {
        const KickInHand kicking(devices, false);
        if (!settleWaitingKick(till)) return;
    }
    // The kick shares its file with the receipts of a raw or serial printer: a receipt that could
    // not be sent waits there to go out before the drawer opens.
    if (const SpoolWrite kick =
            appendKickToSpool(till, codeListBytes(drawer), spoolHeadKnownGone(till));
        !kick) {
        tellDrawerNotOpened(till, "sen avauskoodia ei voitu kirjoittaa tiedostoon "_w +
                                      spoolPath(till) + ".\r\n" + kick.cause + ".");
        return;
    }
    waitWhileSecondsBelow(till, devices.lastPrintTime, restTime);
    devices.lastPrintTime = till.clock.now();
    showPrinterBusy(till, true);

    {
        const KickInHand kicking(devices, true);
        if (devices.currentSpoolFile == kRawSpool) {
            printSpoolRaw(till);
        } else if (devices.currentSpoolFile == kSerialSpool) {
            printSpoolSerial(till, field);
        } else {
            printSpoolOnLinePrinter(till, field);
        }
    }

    const double kicked = till.clock.now();
    showPrinterBusy(till, false);
    waitWhileSecondsBelow(till, kicked, restSeconds(till, "LaatikkoViive", "0"));
}

}  // namespace devices
