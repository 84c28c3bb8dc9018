/*
 * Scales and rounds money held as a count of 1/10,000. The common path multiplies raw counts in
 * 128 bits, divides once, with a half going to the even neighbour for computed amounts or away
 * from zero for shown figures, and lets saturated() bring the result back to 64 bits. A coarser
 * result, such as cents, puts its step into the divisor and multiplies by it afterwards, so that
 * the value is rounded a single time. The percent, quotient and VAT functions mostly just choose
 * the numerator and denominator for that path.
 */
#include "platform/currency.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/currency_product.h"
#include "platform/text.h"

namespace platform {

namespace {

using Wide = __int128;

constexpr int64_t kCent = Currency::kScale / 100;
constexpr int64_t kFiveCents = Currency::kScale / 20;
constexpr Wide kLargest = std::numeric_limits<int64_t>::max();

// The range is symmetric: INT64_MIN is also brought to -INT64_MAX, as the sums in the class do, so
// a result from here can change its sign without overflowing.
Currency saturated(Wide raw) {
    if (raw > kLargest) return Currency::fromRaw(std::numeric_limits<int64_t>::max());
    if (raw < -kLargest) return Currency::fromRaw(-std::numeric_limits<int64_t>::max());
    return Currency::fromRaw(static_cast<int64_t>(raw));
}

// numerator / denominator (denominator not 0), half to even.
Wide signedDivideHalfEven(Wide numerator, Wide denominator) {
    return denominator < 0 ? divideHalfEven(-numerator, -denominator)
                           : divideHalfEven(numerator, denominator);
}

// numerator / denominator (denominator not 0), a half away from zero.
Wide signedDivideHalfAway(Wide numerator, Wide denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    // Adds half a denominator before the truncating division, with both sides doubled so that an
    // odd denominator loses nothing: 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 becomes -3 through
    // the sign.
    const Wide rounded = (2 * magnitude + denominator) / (2 * denominator);
    return numerator < 0 ? -rounded : rounded;
}

}  // namespace

Currency Currency::fromDouble(double value) {
    return Currency(static_cast<int64_t>(std::llround(value * kScale)));
}

Currency Currency::fromDoubleHalfEven(double value) {
    return Currency(static_cast<int64_t>(std::nearbyint(value * kScale)));
}

__int128 divideHalfEven(__int128 numerator, __int128 denominator) {
    // Most amounts fit 64 bits, whose division is several times faster than the wide one: the
    // reports take the VAT out of every line.
    if (numerator >= -kLargest && numerator <= kLargest && denominator <= kLargest) {
        const auto n = static_cast<int64_t>(numerator);
        const auto d = static_cast<int64_t>(denominator);
        int64_t quotient = n / d;
        int64_t remainder = n % d;
        // C++ division truncates towards zero; this turns it into a floor with a remainder of 0 or
        // more, so one tie test serves both signs. For -5 / 2, -2 remainder -1 becomes -3
        // remainder 1, a tie on an odd quotient, and the result is -2.
        if (remainder < 0) {
            remainder += d;
            quotient -= 1;
        }
        // Compares with d - remainder because twice the remainder could overflow 64 bits when d is
        // large.
        if (remainder > d - remainder || (remainder == d - remainder && quotient % 2 != 0)) {
            quotient += 1;
        }
        return quotient;
    }
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    if (remainder < 0) {
        remainder += denominator;
        quotient -= 1;
    }
    const __int128 twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
    return quotient;
}

std::optional<Currency> Currency::parse(const std::string& text) {
    // Exact in whole ten-thousandths: a double would lose the last digits of large amounts.
    const std::string s = withoutBlanks(text);
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const auto isDigit = [&](std::size_t at) {
        return at < s.size() && s[at] >= '0' && s[at] <= '9';
    };
    // The magnitude is gathered as a negative number, whose range holds the most negative amount.
    int64_t magnitude = 0;
    // Appends a digit by multiplying and subtracting: "12.5" runs through -1, -12 and -125, and
    // the padding below makes it -125000. False means that the amount left the 64-bit range.
    const auto addDigit = [&magnitude](int64_t factor, int digit) {
        return !__builtin_mul_overflow(magnitude, factor, &magnitude) &&
               !__builtin_sub_overflow(magnitude, digit, &magnitude);
    };
    for (; isDigit(i); ++i) {
        if (!addDigit(10, s[i] - '0')) return std::nullopt;
    }
    int decimals = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == '.') {
        for (++i; isDigit(i); ++i) {
            if (decimals < 4) {
                if (!addDigit(10, s[i] - '0')) return std::nullopt;
                ++decimals;
            } else if (decimals == 4) {
                // The fifth decimal settles a half away from zero by itself, so later digits are
                // passed over.
                roundUp = s[i] >= '5';
                ++decimals;
            }
        }
    }
    for (; decimals < 4; ++decimals) {
        if (!addDigit(10, 0)) return std::nullopt;
    }
    // Factor 1 and digit 1 move the amount one ten-thousandth away from zero: "1.23456" goes from
    // -12345 to -12346 before the sign is settled.
    if (roundUp && !addDigit(1, 1)) return std::nullopt;
    if (negative) return Currency(magnitude);
    // This value has no positive counterpart in 64 bits; with a minus sign it was accepted just
    // above.
    if (magnitude == INT64_MIN) return std::nullopt;
    return Currency(-magnitude);
}

Currency Currency::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    const auto unsignedStep = static_cast<uint64_t>(step);
    // Unsigned: the magnitude of the range's lowest value has no signed form.
    const uint64_t magnitude =
        raw_ < 0 ? uint64_t{0} - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
    const uint64_t furthest =
        raw_ < 0 ? uint64_t{0} - static_cast<uint64_t>(INT64_MIN) : uint64_t{INT64_MAX};
    // Rounded from the remainder: the magnitude plus a half could pass the range's end.
    uint64_t roundedMagnitude = magnitude - magnitude % unsignedStep;
    // With two decimals the step is 100: 22.715 is 227150, its remainder 50 reaches the half, and
    // it becomes 227200. Where the step up would pass the range's end, the amount stays at the
    // lower multiple.
    if (magnitude % unsignedStep >= unsignedStep / 2 &&
        roundedMagnitude <= furthest - unsignedStep) {
        roundedMagnitude += unsignedStep;
    }
    return Currency(raw_ < 0 ? static_cast<int64_t>(uint64_t{0} - roundedMagnitude)
                             : static_cast<int64_t>(roundedMagnitude));
}

Currency Currency::operator*(double factor) const {
    return Currency(static_cast<int64_t>(std::llround(static_cast<double>(raw_) * factor)));
}

Currency detail::wideProductOf(Currency a, Currency b) {
    // The raw product carries the scale twice, and one division removes the extra: 2.50 x 3.00 is
    // 25000 x 30000 / 10000 = 75000, or 7.50.
    return saturated(divideHalfEven(Wide{a.raw()} * b.raw(), Currency::kScale));
}

Currency times(Currency a, Currency b) {
    return productOf(a, b);
}

std::optional<Currency> checkedTimes(Currency a, Currency b) {
    // The range is tested on the wide result, since narrowing first would hide an overflow.
    const Wide product = divideHalfEven(Wide{a.raw()} * b.raw(), Currency::kScale);
    if (product > kLargest || product < -kLargest) return std::nullopt;
    return Currency::fromRaw(static_cast<int64_t>(product));
}

Currency quotient(Currency a, Currency b) {
    // Scaling before the division keeps the four decimals: 1 / 3 is 10000 x 10000 / 30000 = 3333,
    // or 0.3333.
    return saturated(signedDivideHalfEven(Wide{a.raw()} * Currency::kScale, b.raw()));
}

Currency percentOf(Currency part, Currency whole) {
    return scaled(part, 100 * Currency::kScale, whole.raw());
}

Currency scaled(Currency value, int64_t numerator, int64_t denominator) {
    return saturated(signedDivideHalfEven(Wide{value.raw()} * numerator, denominator));
}

Currency scaledShown(Currency value, int64_t numerator, int64_t denominator, int decimals) {
    Wide step = 1;
    for (int i = std::clamp(decimals, 0, 4); i < 4; ++i) step *= 10;
    return saturated(signedDivideHalfAway(Wide{value.raw()} * numerator, Wide{denominator} * step) *
                     step);
}

Currency quotientShown(Currency a, Currency b, int decimals) {
    return scaledShown(a, Currency::kScale, b.raw(), decimals);
}

Currency ratioOfQuotientsShown(Currency a, Currency b, Currency c, Currency d, int decimals) {
    Wide step = 1;
    for (int i = std::clamp(decimals, 0, 4); i < 4; ++i) step *= 10;
    // (a / b) / (c / d) is a x d / (b x c). The scales of the four amounts cancel, so kScale is
    // put back once.
    const Wide numerator = Wide{a.raw()} * d.raw() * Currency::kScale;
    const Wide denominator = Wide{b.raw()} * c.raw() * step;
    return saturated(signedDivideHalfAway(numerator, denominator) * step);
}

Currency percentOfShown(Currency part, Currency whole, int decimals) {
    return scaledShown(part, 100 * Currency::kScale, whole.raw(), decimals);
}

Currency scaledToCents(Currency value, int64_t numerator, int64_t denominator) {
    // The division counts whole cents: 1.235 is 123.5 cents and goes to 124, while 1.245 is 124.5
    // and also goes to 124.
    return saturated(
        signedDivideHalfEven(Wide{value.raw()} * numerator, Wide{denominator} * kCent) * kCent);
}

Currency roundToCents(Currency value) {
    return scaledToCents(value, 1, 1);
}

Currency cutToCents(Currency value) {
    // Integer division drops the rest towards zero for both signs: -1.239 becomes -1.23.
    return Currency::fromRaw(value.raw() / kCent * kCent);
}

Currency roundToFiveCents(Currency value) {
    const int64_t magnitude = value.raw() < 0 ? -value.raw() : value.raw();
    // Works on the magnitude so that refunds mirror sales: 1.02 gives 10450 / 500 = 20 steps, or
    // 1.00, and 1.03 gives 10550 / 500 = 21 steps, or 1.05.
    const int64_t rounded = (magnitude + kFiveCents / 2) / kFiveCents * kFiveCents;
    return Currency::fromRaw(value.raw() < 0 ? -rounded : rounded);
}

Currency netOfVat(Currency gross, Currency percent) {
    constexpr int64_t kWhole = 100 * Currency::kScale;
    if (percent.raw() <= -kWhole) return gross;
    // At 24 percent a gross 12.40 is 124000 x 1000000 / 1240000 = 100000, or 10.00. The check
    // above keeps this divisor positive.
    return scaled(gross, kWhole, kWhole + percent.raw());
}

Currency netOfVat(Currency gross, int64_t percent) {
    return netOfVat(gross, Currency::fromUnits(percent));
}

Currency netOfVatInCents(Currency gross, int64_t percent) {
    // A percent of -100 or below leaves 100 / 100, so the gross amount is still rounded to cents
    // here, whereas netOfVat returns it untouched.
    return scaledToCents(gross, 100, 100 + (percent <= -100 ? 0 : percent));
}

Currency grossOfVat(Currency net, int64_t percent) {
    return scaled(net, 100 + percent, 100);
}

}  // namespace platform
