/*
 * Reads receipt settings as text and turns them into port fields, bytes and bounded numbers. The
 * readers that take a till go through deviceSetting, while the port and code-list helpers work on
 * text the caller already holds.
 */
#include "devices/device_settings.h"

#include <algorithm>

#include "core/till.h"
#include "platform/text.h"

namespace devices {

using namespace platform::literals;

std::string deviceSetting(const core::Till& till, const std::string& key,
                          const std::string& defaultValue) {
    return till.registry.get("Kuitit", key, defaultValue);
}

bool receiptPrinterTakesDos(const core::Till& till) {
    return platform::upperCase(deviceSetting(till, "Merkistö"_w, "WIN")) == "DOS";
}

std::string portField(const std::string& portSetting) {
    std::string field = platform::left(portSetting, 5);
    // Only ever pads, as the text is at most five characters by now: "lpt1" ends as "LPT1 ".
    field.resize(5, ' ');
    return platform::upperCase(field);
}

int portDigit(const std::string& portText) {
    return static_cast<int>(platform::leadingNumber(platform::mid(portText, 4, 1)));
}

std::string codeListBytes(const std::string& list, std::size_t keep) {
    std::string bytes;
    // The first test keeps the unsigned subtraction from wrapping once the step of 4 has passed
    // the end. "027/065" with keep 0 is read at 0 and 4, then stops at 8.
    for (std::size_t at = 0; list.size() > at && list.size() - at > keep; at += 4) {
        const long value = platform::leadingNumber(list.substr(at, 3));
        if (value >= 0 && value <= 255) bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

int wholeSetting(const core::Till& till, const std::string& key, const std::string& defaultValue,
                 int most) {
    const long value = platform::leadingNumber(deviceSetting(till, key, defaultValue));
    // Clamped while still a long, so a huge number cannot change in the narrowing to int.
    return static_cast<int>(std::clamp<long>(value, 0, most));
}

int restSeconds(const core::Till& till, const std::string& key, const std::string& defaultValue) {
    return wholeSetting(till, key, defaultValue, 59);
}

}  // namespace devices
