/*
 * Keeps the notes on dead printers in the till's device state, each stamped with loginRunCount, so
 * a new sign-in makes old notes stale by comparison and nothing has to clear them.
 */
#include "devices/printer_health.h"

#include <algorithm>
#include <chrono>

#include "core/till.h"
#include "devices/devices_state.h"

namespace devices {

int printerCheckMs(const core::Till& till, const std::string& key) {
    const DevicesState& devices = till.devices;
    const auto dead = devices.deadPrinters.find(key);
    if (dead == devices.deadPrinters.end() || dead->second != till.loginRunCount) return 0;
    // Takes the shorter limit but at least 1 ms, because 0 would mean no check: 500 and 3000 give
    // 500, while 0 and 3000 give 1.
    return std::max(1, std::min(devices.deadPrinterCheckMs, devices.deviceTimeLimitMs));
}

void printerWaited(core::Till& till, const std::string& key, bool checkOnly) {
    DevicesState& devices = till.devices;
    if (checkOnly) {
        ++devices.checksWaited;
    } else {
        ++devices.limitsWaited;
    }
    devices.deadPrinters[key] = till.loginRunCount;
}

void printerAnswered(core::Till& till, const std::string& key) {
    till.devices.deadPrinters.erase(key);
}

bool printSystemAnswers(core::Till& till) {
    const int check = printerCheckMs(till, kPrintSystemKey);
    if (check == 0 || till.devices.printQueues == nullptr) return true;
    if (till.devices.printQueues->answersWithin(std::chrono::milliseconds(check))) {
        printerAnswered(till, kPrintSystemKey);
        return true;
    }
    printerWaited(till, kPrintSystemKey, true);
    return false;
}

}  // namespace devices
