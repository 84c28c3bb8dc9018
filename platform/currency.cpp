#include "platform/currency.h"

#include <cmath>

#include "platform/text.h"

namespace platform {

Currency Currency::fromDouble(double value) {
    return Currency(static_cast<int64_t>(std::llround(value * kScale)));
}

Currency Currency::fromDoubleHalfEven(double value) {
    return Currency(static_cast<int64_t>(std::nearbyint(value * kScale)));
}

Currency Currency::parse(const std::string& text) {
    return fromDouble(leadingDecimal(text));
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

Currency Currency::operator*(Currency other) const {
    // Amounts below 300,000 units multiply within 64 bits, which is every price and quantity;
    // the wide product serves the rest.
    constexpr int64_t kNarrow = 3'000'000'000;
    if (raw_ > -kNarrow && raw_ < kNarrow && other.raw_ > -kNarrow && other.raw_ < kNarrow) {
        const int64_t product = raw_ * other.raw_;
        const int64_t magnitude = product < 0 ? -product : product;
        const int64_t rounded = (magnitude + kScale / 2) / kScale;
        return Currency(product < 0 ? -rounded : rounded);
    }
    const __int128 product = static_cast<__int128>(raw_) * other.raw_;
    const __int128 magnitude = product < 0 ? -product : product;
    const auto rounded = static_cast<int64_t>((magnitude + kScale / 2) / kScale);
    return Currency(product < 0 ? -rounded : rounded);
}

}  // namespace platform
