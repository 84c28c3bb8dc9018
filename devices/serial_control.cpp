/*
 * Drives the one serial port object in the till's device state, so each user sees the port as the
 * last one left it.
 */
#include "devices/serial_control.h"

#include "core/till.h"
#include "devices/device_paths.h"
#include "devices/devices_state.h"

namespace devices {

bool serialPortOpen(const core::Till& till) {
    return till.devices.serialControl.port.isOpen();
}

bool openSerialPort(core::Till& till) {
    SerialControl& control = till.devices.serialControl;
    // Port numbers count from 1; anything lower fails before a device path is looked up.
    if (control.commPort < 1) return false;
    control.port.writeTimeoutMs = till.devices.deviceTimeLimitMs;
    return control.port.open(serialDevicePath(till, control.commPort), control.settings);
}

platform::DeviceWrite serialOutput(core::Till& till, std::string_view bytes) {
    return till.devices.serialControl.port.write(bytes);
}

void closeSerialPort(core::Till& till) {
    till.devices.serialControl.port.close();
}

}  // namespace devices
