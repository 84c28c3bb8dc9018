#pragma once
// The arithmetic of a goods-receipt line's prices: the taxed unit price less the purchase
// discount, less the annual discount, holds the VAT on top of the net purchase price. A percent
// comes from a label as a single-precision value and is taken at its exact binary value; every
// result becomes an amount with a half to the even neighbour, and a result beyond the amount range
// stays at its end, so that a limit check refuses it.

#include <string>
#include <string_view>

#include "platform/currency.h"

namespace goodsin {

// The percent a label shows ("24 %", "14.5 %"): the number before " %", or the label's leading
// number without one; 0 without a number.
float labelPercent(std::string_view caption);

// price x percent / 100.
platform::Currency percentOfPrice(platform::Currency price, float percent);

// The discount that, taken off at `percent`, leaves `price`: price / (1 - percent / 100) - price.
// A discount of 100 % or more leaves nothing to take it from, so it adds nothing.
platform::Currency discountLeaving(platform::Currency price, float percent);

// The VAT of `percent` inside a taxed price: taxed - taxed / (percent / 100 + 1). A percent of
// -100 or below is no VAT rate (a damaged product): no VAT.
platform::Currency vatInside(platform::Currency taxed, float percent);

// The VAT of a net price as the posting computes with it: the double-precision product
// (percent / 100) x net as text with "." and up to 15 significant digits ("2.4", "2.4024").
std::string vatOfNetText(platform::Currency net, float percent);

// Two discounts joined by "+" ("10+5") as one: a + (100 - a) / 100 x b in single precision, a
// the number before the first "+", b the number after it; what follows a second "+" is ignored.
platform::Currency chainedDiscount(std::string_view text);

}  // namespace goodsin
