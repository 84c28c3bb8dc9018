#include "goodsin/purchase_price.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/amount_format.h"
#include "platform/text.h"

namespace goodsin {

using platform::Currency;

namespace {

// A single-precision value as the exact fraction numerator / denominator.
struct ExactSingle {
    int64_t numerator = 0;
    int64_t denominator = 1;
};

// Beyond this no percent or discount means anything; a result from it stays at the amount range's
// end all the same.
constexpr float kLargestSingle = 1e15F;
// The denominator stays a power of two of at most 2^50, so that 100 times it, with the numerator
// added, stays well inside 64 bits. A single of less than 2^-26 loses bits below 2^-50.
constexpr int kMostFractionBits = 50;
constexpr int kSingleMantissaBits = 24;
constexpr double kLargestTagValue = 1e15;

ExactSingle exactSingle(float value) {
    if (std::isnan(value)) return {};
    const float bounded = std::fmax(-kLargestSingle, std::fmin(kLargestSingle, value));
    int exponent = 0;
    const float mantissa = std::frexp(bounded, &exponent);
    auto numerator = static_cast<int64_t>(std::ldexp(mantissa, kSingleMantissaBits));
    int fractionBits = kSingleMantissaBits - exponent;
    if (fractionBits <= 0) return {numerator * (int64_t{1} << -fractionBits), 1};
    while (fractionBits > 0 && numerator % 2 == 0) {
        numerator /= 2;
        --fractionBits;
    }
    if (fractionBits > kMostFractionBits) {
        numerator /= int64_t{1} << (fractionBits - kMostFractionBits);
        fractionBits = kMostFractionBits;
    }
    return {numerator, int64_t{1} << fractionBits};
}

float singleOf(std::string_view text) {
    const double value = platform::leadingDecimal(text);
    return static_cast<float>(std::fmax(-kLargestSingle, std::fmin(kLargestSingle, value)));
}

}  // namespace

float labelPercent(std::string_view caption) {
    return singleOf(caption.substr(0, caption.find(" %")));
}

Currency percentOfPrice(Currency price, float percent) {
    const ExactSingle p = exactSingle(percent);
    return scaled(price, p.numerator, p.denominator * 100);
}

Currency discountLeaving(Currency price, float percent) {
    const ExactSingle p = exactSingle(percent);
    const int64_t whole = p.denominator * 100;
    if (p.numerator >= whole) return Currency();
    return scaled(price, whole, whole - p.numerator) - price;
}

Currency vatInside(Currency taxed, float percent) {
    const ExactSingle p = exactSingle(percent);
    const int64_t whole = p.denominator * 100;
    if (p.numerator <= -whole) return Currency();
    return taxed - scaled(taxed, whole, whole + p.numerator);
}

std::string vatOfNetText(Currency net, float percent) {
    const double vat = static_cast<double>(percent) / 100 * net.toDouble();
    // Past 15 digits the text would turn to an exponent, which no field reads back.
    if (!(std::fabs(vat) < kLargestTagValue)) {
        return core::formatAmount(percentOfPrice(net, percent), 100);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", vat);
    return text;
}

Currency chainedDiscount(std::string_view text) {
    const std::size_t plus = text.find('+');
    const float a = singleOf(text.substr(0, plus));
    const float b = plus == std::string_view::npos ? 0.0F : singleOf(text.substr(plus + 1));
    constexpr float kWhole = 100.0F;
    const float joined = a + (kWhole - a) / kWhole * b;
    const ExactSingle exact = exactSingle(joined);
    return scaled(Currency::fromUnits(1), exact.numerator, exact.denominator);
}

}  // namespace goodsin
