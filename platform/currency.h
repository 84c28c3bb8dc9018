#pragma once
// Money: a signed 64-bit count of 1/10,000, as the record files store it. Never double for money;
// conversions from double round half away from zero to the nearest 1/10,000.

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class Currency {
  public:
    static constexpr int64_t kScale = 10'000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { return Currency(raw); }
    static constexpr Currency fromUnits(int64_t units) { return Currency(units * kScale); }
    static Currency fromDouble(double value);
    // The same with a half rounded to the even neighbour, as a computed value (a net of VAT, a
    // division) is stored in the data files' amounts.
    static Currency fromDoubleHalfEven(double value) {
        const double scaled = value * kScale;
        // From 2^52 up every double is whole. Below it, adding and taking away 2^52 leaves the
        // nearest whole number, a half going to the even one, without a call to the library:
        // reports round a net of VAT on every line.
        constexpr double kWhole = 4'503'599'627'370'496.0;
        if (!(scaled < kWhole && scaled > -kWhole)) {
            return Currency(static_cast<int64_t>(std::nearbyint(scaled)));
        }
        const double whole =
            scaled >= 0 ? (scaled + kWhole) - kWhole : -((kWhole - scaled) - kWhole);
        return Currency(static_cast<int64_t>(whole));
    }
    // "12.50", "-3", "1234.5678": a point as separator, blanks ignored, anything else after the
    // number ignored, a text without a number 0; decimals past the fourth round half away from
    // zero. Nothing when the amount lies beyond the 64-bit range, so that a typed or imported
    // "99999999999999999999" can never pass a limit check as a large negative amount.
    static std::optional<Currency> parse(const std::string& text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScale; }
    // Rounded half away from zero to the given number of decimals (0..4).
    Currency rounded(int decimals) const;
    // Whole units, rounded half away from zero.
    int64_t roundedUnits() const { return rounded(0).raw_ / kScale; }

    constexpr Currency operator-() const { return Currency(-raw_); }
    constexpr Currency operator+(Currency o) const { return Currency(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return Currency(raw_ - o.raw_); }
    constexpr Currency& operator+=(Currency o) {
        raw_ += o.raw_;
        return *this;
    }
    constexpr Currency& operator-=(Currency o) {
        raw_ -= o.raw_;
        return *this;
    }
    // Quantity times price and the like: the product is rounded to 1/10,000.
    Currency operator*(double factor) const;
    // Price times quantity with both in 1/10,000: exact, rounded half away from zero. Amounts
    // below 300,000 units multiply within 64 bits, which is every price and quantity; the wide
    // product serves the rest.
    Currency operator*(Currency other) const {
        constexpr int64_t kNarrow = 3'000'000'000;
        if (raw_ > -kNarrow && raw_ < kNarrow && other.raw_ > -kNarrow && other.raw_ < kNarrow) {
            const int64_t product = raw_ * other.raw_;
            const int64_t magnitude = product < 0 ? -product : product;
            const int64_t rounded = (magnitude + kScale / 2) / kScale;
            return Currency(product < 0 ? -rounded : rounded);
        }
        return wideProduct(other);
    }
    constexpr auto operator<=>(const Currency&) const = default;

  private:
    constexpr explicit Currency(int64_t raw) : raw_(raw) {}
    Currency wideProduct(Currency other) const;
    int64_t raw_ = 0;
};

// The amount without its sign.
constexpr Currency magnitude(Currency amount) {
    return amount < Currency{} ? -amount : amount;
}

// numerator / denominator (denominator above 0) to a whole number, a half going to the even one:
// the exact rounding of a computed amount (a net of VAT, a share) in 1/10,000, without a double.
__int128 divideHalfEven(__int128 numerator, __int128 denominator);

}  // namespace platform
