#include "devices/device_paths.h"

#include "core/till.h"
#include "platform/text.h"

namespace devices {
namespace {

constexpr const char* kSection = "Laitteet";

}  // namespace

std::string serialDevicePath(const core::Till& till, int portNumber) {
    const std::string name = "COM" + std::to_string(portNumber);
    return till.registry.get(kSection, name, "/dev/ttyS" + std::to_string(portNumber - 1));
}

std::string deviceFilePath(const core::Till& till, const std::string& deviceName) {
    std::string name = platform::trimRight(deviceName);
    if (!name.empty() && name.back() == ':') name.pop_back();
    name = platform::upperCase(platform::trim(name));
    const std::string configured = till.registry.get(kSection, name);
    if (!configured.empty()) return configured;
    const long number = platform::leadingNumber(platform::mid(name, 4));
    if (name.size() == 4 && name.starts_with("LPT") && number >= 1)
        return "/dev/usb/lp" + std::to_string(number - 1);
    return {};
}

}  // namespace devices
