#pragma once
// Two shapes of product code rewritten so that they group and sort as one key in reports, and
// back: "X/YY-Z" becomes "XYY$Z", and "X-abcd" (four characters after the dash) becomes
// "Xcd=ab". X and Z stand for runs of characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Direction 0 to the report form, any other back. The slash shape needs a "-" after its first
// "/"; the dash shape a "-" with no "/" before it, no "." in the code and exactly four
// characters after it; back, "$" turns the two characters before it into "/YY-", and an "=" with
// exactly two characters after it and no "." in the code turns back into the dash shape.
// Trailing blanks of the code do not count. Every other code, and a "$" or "=" among the first
// two characters, comes back unchanged. The result is always padded or cut to 13 characters.
std::string convertCodeNotation(std::string_view code, int16_t direction);

}  // namespace core
