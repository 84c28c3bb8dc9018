#pragma once
// The bookkeeping's rounding to cents: an amount divided by 100, converted to the four-decimal
// currency with a half going to the even neighbour, and multiplied by 100 again, so that a half
// cent goes to the even cent. Done on the exact values, never through a double.

#include <cstdint>

#include "platform/currency.h"

namespace dayclose {

// value x numerator / denominator (denominator above 0) converted to currency: to 1/10,000, a
// half to the even neighbour.
platform::Currency scaledHalfEven(platform::Currency value, int64_t numerator, int64_t denominator);

// To whole cents, a half cent to the even cent.
platform::Currency roundToCents(platform::Currency value);

// The value of a gross amount without the VAT of `percent`, gross / (1 + percent / 100), to
// cents. A percent of -100 or below cannot be a VAT rate (damaged data) and counts as 0 rather
// than dividing by zero or turning the sign.
platform::Currency netToCents(platform::Currency gross, int16_t percent);

}  // namespace dayclose
