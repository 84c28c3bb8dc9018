#pragma once
// Money: a signed 64-bit count of 1/10,000, as the record files store it. Never double for money;
// conversions from double round half away from zero to the nearest 1/10,000.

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
    static Currency fromDoubleHalfEven(double value);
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
    // Price times quantity with both in 1/10,000: exact, rounded half away from zero.
    Currency operator*(Currency other) const;
    constexpr auto operator<=>(const Currency&) const = default;

  private:
    constexpr explicit Currency(int64_t raw) : raw_(raw) {}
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
