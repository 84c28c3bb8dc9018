#pragma once
// The shared serial control (Till::devices.serialControl) as its users drive it: set the port
// number and the settings, open, send, close. Opening finds the device of the port number
// (devices/device_paths.h).

#include <string_view>

#include "platform/device_file.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

bool serialPortOpen(const core::Till& till);
// Opens the port at the control's port number and settings; false when it cannot be opened.
bool openSerialPort(core::Till& till);
// What the device took of the bytes within the till's device time limit (nothing when the port
// is not open).
platform::DeviceWrite serialOutput(core::Till& till, std::string_view bytes);
void closeSerialPort(core::Till& till);

}  // namespace devices
