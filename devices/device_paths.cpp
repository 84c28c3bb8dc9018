/*
 * Turns port names of the settings into device files through the till's registry: serial ports
 * here, other names in platform::portDeviceFile.
 */
#include "devices/device_paths.h"

#include "core/till.h"
#include "platform/port_device.h"

namespace devices {
namespace {

constexpr const char* kSection = "Laitteet";

}  // namespace

std::string serialDevicePath(const core::Till& till, int portNumber) {
    const std::string name = "COM" + std::to_string(portNumber);
    // Port numbers start at 1 and tty devices at 0: COM3 falls back to /dev/ttyS2.
    return till.registry.get(kSection, name, "/dev/ttyS" + std::to_string(portNumber - 1));
}

std::string deviceFilePath(const core::Till& till, const std::string& deviceName) {
    return platform::portDeviceFile(till.registry, deviceName);
}

}  // namespace devices
