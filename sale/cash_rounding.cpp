#include "sale/cash_rounding.h"

#include <cstdint>

#include "core/amount_format.h"
#include "platform/currency.h"

namespace sale {

using platform::Currency;

namespace {

// One tenth and one cent of a currency unit in 1/10,000.
constexpr int64_t kTenth = Currency::kScale / 10;
constexpr int64_t kCent = Currency::kScale / 100;

int lastDigit(const std::string& amount) {
    if (amount.empty()) return 0;
    const char last = amount.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

}  // namespace

std::string roundToFiveCents(const std::string& amount) {
    // Amount texts are written by the sale itself and always fit; anything else counts as 0.
    const Currency value = Currency::parse(amount).value_or(Currency{});
    // The tenths as the text has them, and its last character as the cents.
    const int64_t magnitude = value.raw() < 0 ? -value.raw() : value.raw();
    const int64_t cents = magnitude / kTenth * kTenth + lastDigit(amount) * kCent;
    return core::formatTwoDecimals(
        platform::roundToFiveCents(Currency::fromRaw(value.raw() < 0 ? -cents : cents)));
}

}  // namespace sale
