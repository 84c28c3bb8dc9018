/*
 * Finds the device file for a port name: the "Laitteet" setting for the name comes first, then
 * LPT1 to LPT9 become /dev/usb/lp0 to lp8, and other names give an empty text.
 */
#include "platform/port_device.h"

#include "platform/text.h"

namespace platform {

std::string portDeviceFile(const Registry& registry, const std::string& deviceName) {
    std::string name = trimRight(deviceName);
    if (!name.empty() && name.back() == ':') name.pop_back();
    name = upperCase(trim(name));
    const std::string configured = registry.get("Laitteet", name);
    if (!configured.empty()) return configured;
    const long number = leadingNumber(mid(name, 4));
    if (name.size() == 4 && name.starts_with("LPT") && number >= 1)
        return "/dev/usb/lp" + std::to_string(number - 1);
    return {};
}

}  // namespace platform
