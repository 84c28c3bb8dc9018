#pragma once
// Numbers as the windows read them from their fields, tags and settings: the number at the start of
// the text (blanks ignored, "." as the decimal point, a text without a number 0). Every conversion
// to an amount rounds to four decimals and every conversion to a whole number to units, a half
// going to the even neighbour, so that a total computed again from its lines gives the same
// amounts; the arithmetic on them is the money vocabulary of platform/currency.h. Values beyond
// the amount range stay at its ends, so that a quantity typed too long fails a limit check instead
// of wrapping round.

#include <cstdint>
#include <string_view>

#include "platform/currency.h"

namespace core {

platform::Currency amountValue(std::string_view text);
int64_t wholeValue(std::string_view text);

// The amount as a whole number.
int64_t wholeUnits(platform::Currency amount);

}  // namespace core
