#pragma once
// The device file behind a port name of the settings: registry section "Laitteet" may name one
// for the port ("LPT1" = "/dev/usb/lp1"); otherwise a parallel port LPTn is the printer device
// /dev/usb/lp<n-1>. Shared by the till and its line-printer companion.

#include <string>

#include "platform/registry.h"

namespace platform {

// The device file of a device name as a print route forms it ("LPT1 :", "LPT1"); empty when the
// name stands for no device of this machine.
std::string portDeviceFile(const Registry& registry, const std::string& deviceName);

}  // namespace platform
