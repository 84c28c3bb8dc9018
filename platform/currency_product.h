#pragma once
// The product of two amounts, inline: the passes that value every line of a year's journal take it
// where they count, without a call. times() gives the same rounding for everyone else, by this.

#include <cstdint>

#include "platform/currency.h"

namespace platform {

namespace detail {
// productOf() of a product beyond 64 bits, exact in 128 bits; beyond the amount range it stays at
// the range's end.
Currency wideProductOf(Currency a, Currency b);
}  // namespace detail

// a x b to 1/10,000, a half to the even neighbour. A product that fits 64 bits is divided by the
// scale as the constant it is, which the compiler makes a multiplication.
inline Currency productOf(Currency a, Currency b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a.raw(), b.raw(), &product)) return detail::wideProductOf(a, b);
    int64_t quotient = product / Currency::kScale;
    int64_t remainder = product % Currency::kScale;
    if (remainder < 0) {
        remainder += Currency::kScale;
        quotient -= 1;
    }
    const int64_t rest = Currency::kScale - remainder;
    if (remainder > rest || (remainder == rest && quotient % 2 != 0)) quotient += 1;
    return Currency::fromRaw(quotient);
}

}  // namespace platform
