#pragma once
// Numbers as the sale reads them from its fields, tags and settings: the number at the start of
// the text (blanks ignored, "." as the decimal point, a text without a number 0), and the sale's
// arithmetic on them. Every conversion to an amount rounds to four decimals and every conversion
// to a whole number to units, a half going to the even neighbour, so that a total computed again
// from its lines gives the same amounts. Values beyond the amount range stay at its ends, so that
// a quantity typed too long fails a limit check instead of wrapping round.

#include <cstdint>
#include <string_view>

#include "platform/currency.h"

namespace sale {

platform::Currency amountValue(std::string_view text);
int64_t wholeValue(std::string_view text);

// a x b, and a x numerator / denominator (denominator above 0), rounded to four decimals.
platform::Currency times(platform::Currency a, platform::Currency b);
platform::Currency scaled(platform::Currency a, int64_t numerator, int64_t denominator);
// a / b (b not 0), rounded to four decimals.
platform::Currency quotient(platform::Currency a, platform::Currency b);
// part / whole x 100 (whole not 0), rounded to four decimals.
platform::Currency percentOf(platform::Currency part, platform::Currency whole);
// The price with the VAT of `vatPercent` put back, rounded to four decimals.
platform::Currency withVatPutBack(platform::Currency price, int64_t vatPercent);
// The amount as a whole number.
int64_t wholeUnits(platform::Currency amount);

}  // namespace sale
