/*
 * Copies the options from the registry into the till, where missing keys take their defaults, and
 * turns the stored colour number into a caption colour.
 */
#include "core/installation_options.h"

#include <cstdint>

#include "core/till.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr int kDefaultFrameColour = 9;

}  // namespace

void readInstallationOptions(Till& till) {
    const std::string section = "Asiakas";
    const platform::Registry& registry = till.registry;
    till.installationVariant = platform::upperCase(registry.get(section, "Sovitus", ""));
    till.threeDecimalPrices = registry.get(section, "Desimaalit", "2") != "2";
    till.vatRegistrationText = registry.get(section, "AlvRek", "Alv rek.");
    till.defaultVatRateText = till.vatRegistrationText == "Alv rek." ? "22" : "0";
    // A number beyond the 16-bit range is no colour number at all.
    const long colour = platform::leadingNumber(registry.get(section, "Väri"_w, "9"));
    // The range is checked before the cast, which would otherwise turn 99999 into -31073.
    till.frameColour = colour < INT16_MIN || colour > INT16_MAX ? 0 : static_cast<int16_t>(colour);
}

ui::Color frameCaptionColour(const Till& till) {
    // The fallback is dereferenced unchecked, so the default number must stay one the palette
    // knows.
    return ui::qbColor(till.frameColour).value_or(*ui::qbColor(kDefaultFrameColour));
}

}  // namespace core
