#include "devices/start_hand_over.h"

#include <string>

#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "devices/spool_file.h"

namespace devices {
namespace {

// Whether the receipt printer's port, as now set, prints from `spool`: a drawer kick's spool of
// its own is not, and its kick waits for the next sale's, which goes with it once.
bool receiptSpoolOfPort(const std::string& field, const std::string& spool) {
    return receiptSpoolName(field, kFirstLineSpool) == spool ||
           receiptSpoolName(field, kSecondLineSpool) == spool;
}

// The current spool, whose head the cashier has print again, on its road now, as the next
// document would send it.
void printAgainAtOnce(core::Till& till) {
    const std::string& spool = till.devices.currentSpoolFile;
    if (spool == kSheetSpool) {
        printSheetSpool(till);
        return;
    }
    const std::string field = portField(deviceSetting(till, "Portti"));
    if (!receiptPrinterSet(till) || !receiptSpoolOfPort(field, spool)) return;
    DevicesState& devices = till.devices;
    devices.lastPrintTime = till.clock.now();
    devices.lastReceiptTime = devices.lastPrintTime;
    printSpoolOnPort(till, field);
}

}  // namespace

void removeLeftSpoolWorkNames(core::Till& till) {
    for (const char* spool : kEverySpool) {
        const SpoolInTurn inTurn(till, spool);
        removeLeftSpoolWork(till);
    }
}

void settleHandOversAtStart(core::Till& till) {
    for (const char* spool : {kSerialSpool, kRawSpool, kDriverSpool, kIngSpool, kIngKickSpool,
                              kFirstLineSpool, kSecondLineSpool, kSheetSpool}) {
        const SpoolInTurn inTurn(till, spool);
        if (settleHandOverAtStart(till)) printAgainAtOnce(till);
    }
}

}  // namespace devices
