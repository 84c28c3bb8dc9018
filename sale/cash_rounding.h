#pragma once
// Cash is paid in five cents: the running total of the sale and a payment on the sales account
// keep their amount to pay as a text, rounded here by the rounding of platform/currency.h.

#include <string>

namespace sale {

// The amount text ("12.33", "." as the decimal point) rounded to five cents, with two decimals:
// its last character counts as the cents, endings 1 and 2 go down to 0, 3 to 7 become 5, 8 and 9
// go up to the next ten cents. A last character that is not a digit counts as 0. An amount that
// rounds to zero is "0.00", without a minus.
std::string roundToFiveCents(const std::string& amount);

}  // namespace sale
