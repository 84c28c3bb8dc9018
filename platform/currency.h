#pragma once
// Money: a signed 64-bit count of 1/10,000, as the record files store it, and the one vocabulary of
// its roundings. Never double for money: a double enters only as a value kept outside money (a
// stored Single percent, a currency rate) and is converted once.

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
    // A double to the nearest 1/10,000, a half away from zero.
    static Currency fromDouble(double value);
    // The same with a half to the even neighbour, as a computed value becomes an amount.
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

    // Sums and differences are checked: a result beyond the amount range stays at its end (as
    // the products below do) instead of wrapping round; checkedSum() says when that happened.
    constexpr Currency operator-() const {
        return Currency(raw_ == kLowestRaw ? kHighestRaw : -raw_);
    }
    constexpr Currency operator+(Currency o) const { return Currency(clampedSum(raw_, o.raw_)); }
    constexpr Currency operator-(Currency o) const { return *this + -o; }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    // An amount times a plain factor (a currency rate): rounded to 1/10,000, half away from zero.
    Currency operator*(double factor) const;
    // The product of two amounts: times() below.
    Currency operator*(Currency other) const;
    constexpr auto operator<=>(const Currency&) const = default;

    // a + b, nothing when it lies beyond the amount range.
    static constexpr std::optional<Currency> checkedSum(Currency a, Currency b) {
        int64_t sum = 0;
        if (__builtin_add_overflow(a.raw_, b.raw_, &sum) || sum == kLowestRaw) return std::nullopt;
        return Currency(sum);
    }

  private:
    static constexpr int64_t kHighestRaw = INT64_MAX;
    static constexpr int64_t kLowestRaw = INT64_MIN;
    static constexpr int64_t clampedSum(int64_t a, int64_t b) {
        int64_t sum = 0;
        if (__builtin_add_overflow(a, b, &sum)) return a < 0 ? -kHighestRaw : kHighestRaw;
        return sum == kLowestRaw ? -kHighestRaw : sum;
    }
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

// The money vocabulary: every rounding of an amount is one of these, each done on the exact
// values. Shown amounts round half away from zero (Currency::rounded, the formatters); a computed
// value becomes an amount with a half going to the even neighbour, as below. Results beyond the
// amount range stay at its ends.

// a x b: the product of two amounts, to 1/10,000.
Currency times(Currency a, Currency b);
// The same, nothing when it lies beyond the amount range.
std::optional<Currency> checkedTimes(Currency a, Currency b);
// a / b (b not 0), to 1/10,000.
Currency quotient(Currency a, Currency b);
// part / whole x 100 (whole not 0), to 1/10,000.
Currency percentOf(Currency part, Currency whole);
// value x numerator / denominator (denominator not 0), to 1/10,000.
Currency scaled(Currency value, int64_t numerator, int64_t denominator);
// The same as a figure is shown with `decimals` decimals (0..4): one rounding of the exact value, a
// half away from zero as the formatters round, so that a shown average or percent never rounds
// twice (22.714969 shows 22.71, not 22.7150 and then 22.72).
Currency scaledShown(Currency value, int64_t numerator, int64_t denominator, int decimals);
Currency quotientShown(Currency a, Currency b, int decimals);
Currency percentOfShown(Currency part, Currency whole, int decimals);
// (a / b) / (c / d) as shown with `decimals` decimals, from the exact quotient: a ratio of two
// averages rounded once (b, c and d not 0).
Currency ratioOfQuotientsShown(Currency a, Currency b, Currency c, Currency d, int decimals);
// The same to whole cents in one rounding, a half cent to the even cent: a share booked in cents.
Currency scaledToCents(Currency value, int64_t numerator, int64_t denominator);
// To whole cents, a half cent to the even cent.
Currency roundToCents(Currency value);
// To whole cents towards zero, as a customer's account balance is kept.
Currency cutToCents(Currency value);
// Cash is paid in five cents: to the nearest five cents. An amount of whole cents never lies half
// way: endings 1 and 2 go down, 3 to 7 become 5, 8 and 9 go up. Between whole cents a half goes
// away from zero.
Currency roundToFiveCents(Currency value);

// The VAT of `percent` taken out of a gross amount, gross x 100 / (100 + percent), to 1/10,000. A
// percent of -100 or below cannot be a VAT rate (damaged data): the gross amount stands, rather
// than a division by zero or a sign turned round.
Currency netOfVat(Currency gross, Currency percent);
Currency netOfVat(Currency gross, int64_t percent);
// The same to whole cents in one rounding; a damaged percent counts as 0.
Currency netOfVatInCents(Currency gross, int64_t percent);
// The VAT of `percent` put on a net amount, net x (100 + percent) / 100, to 1/10,000.
Currency grossOfVat(Currency net, int64_t percent);

inline Currency Currency::operator*(Currency other) const {
    return times(*this, other);
}

}  // namespace platform
