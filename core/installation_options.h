#pragma once
// The installation options of section "Asiakas" that the whole program consults, read once at
// start into the Till.

#include "ui/colors.h"

namespace core {

struct Till;

// "Sovitus" (default "") upper-cased into installationVariant; "Desimaalit" (default "2"):
// anything but exactly "2" turns on threeDecimalPrices; "AlvRek" (default "Alv rek.") into
// vatRegistrationText, with defaultVatRateText "22" for exactly "Alv rek." and "0" otherwise;
// "Väri" (default "9") into frameColour by its leading number (0 when it has none).
void readInstallationOptions(Till& till);

// The caption colour of the frame in use; a setting outside the palette counts as its default.
ui::Color frameCaptionColour(const Till& till);

}  // namespace core
