#include "sale/cash_rounding.h"

#include <cstdint>

#include "core/amount_format.h"
#include "platform/currency.h"

namespace sale {

using platform::Currency;

namespace {

// One tenth of a currency unit in 1/10,000.
constexpr int64_t kTenth = Currency::kScale / 10;
constexpr int64_t kFiveCents = Currency::kScale / 20;

int lastDigit(const std::string& amount) {
    if (amount.empty()) return 0;
    const char last = amount.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

}  // namespace

std::string roundToFiveCents(const std::string& amount) {
    // Amount texts are written by the sale itself and always fit; anything else counts as 0.
    const Currency value = Currency::parse(amount).value_or(Currency{});
    const int digit = lastDigit(amount);
    if (digit <= 2 || digit >= 8) return core::formatTwoDecimals(value.rounded(1));
    const int64_t magnitude = value.raw() < 0 ? -value.raw() : value.raw();
    const Currency five = Currency::fromRaw(magnitude / kTenth * kTenth + kFiveCents);
    return core::formatTwoDecimals(value.raw() < 0 ? -five : five);
}

}  // namespace sale
