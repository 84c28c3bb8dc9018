#include "platform/currency.h"

#include <cmath>

#include "platform/text.h"

namespace platform {

Currency Currency::fromDouble(double value) {
    return Currency(static_cast<int64_t>(std::llround(value * kScale)));
}

__int128 divideHalfEven(__int128 numerator, __int128 denominator) {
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
                roundUp = s[i] >= '5';
                ++decimals;
            }
        }
    }
    for (; decimals < 4; ++decimals) {
        if (!addDigit(10, 0)) return std::nullopt;
    }
    if (roundUp && !addDigit(1, 1)) return std::nullopt;
    if (negative) return Currency(magnitude);
    if (magnitude == INT64_MIN) return std::nullopt;
    return Currency(-magnitude);
}

Currency Currency::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    const int64_t half = step / 2;
    const int64_t magnitude = raw_ < 0 ? -raw_ : raw_;
    const int64_t roundedMagnitude = (magnitude + half) / step * step;
    return Currency(raw_ < 0 ? -roundedMagnitude : roundedMagnitude);
}

Currency Currency::operator*(double factor) const {
    return Currency(static_cast<int64_t>(std::llround(static_cast<double>(raw_) * factor)));
}

Currency Currency::wideProduct(Currency other) const {
    const __int128 product = static_cast<__int128>(raw_) * other.raw_;
    const __int128 magnitude = product < 0 ? -product : product;
    const auto rounded = static_cast<int64_t>((magnitude + kScale / 2) / kScale);
    return Currency(product < 0 ? -rounded : rounded);
}

}  // namespace platform
