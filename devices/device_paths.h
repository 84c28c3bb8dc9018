#pragma once
// The machine's devices behind the port names of the settings. A serial port number n is the
// device /dev/ttyS<n-1> and a parallel port name LPTn the printer device /dev/usb/lp<n-1>, unless
// registry section "Laitteet" names another device file for "COM<n>" or for the port name
// (e.g. "COM1" = "/dev/ttyUSB0", "LPT1" = "/dev/usb/lp1").

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

std::string serialDevicePath(const core::Till& till, int portNumber);
// The device file of a device name as a print route forms it ("LPT1 :"); empty when the name
// stands for no device of this machine.
std::string deviceFilePath(const core::Till& till, const std::string& deviceName);

}  // namespace devices
