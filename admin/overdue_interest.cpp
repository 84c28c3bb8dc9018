/*
 * Converts a percentage between typed text and a signed 16-bit count of hundredths, one function
 * for each direction.
 */
#include "admin/overdue_interest.h"

#include <cstdlib>

#include "platform/currency.h"

namespace admin {

namespace {

constexpr int kPercentHundredths = 100;
constexpr int64_t kHighestInterestHundredths = INT16_MAX;

}  // namespace

std::optional<int16_t> overdueInterestHundredths(const std::string& typed) {
    const std::optional<platform::Currency> percent = platform::Currency::parse(typed);
    if (!percent) return std::nullopt;
    const int64_t hundredths =
        percent->rounded(2).raw() / (platform::Currency::kScale / kPercentHundredths);
    // Compared in 64 bits before narrowing: 327.68 gives 32768 and is refused instead of wrapping
    // to a negative value.
    if (hundredths > kHighestInterestHundredths || hundredths < INT16_MIN) return std::nullopt;
    return static_cast<int16_t>(hundredths);
}

std::string overdueInterestText(int16_t hundredths) {
    if (hundredths == 0) return {};
    // Widened first, since the magnitude of -32768 does not fit 16 bits.
    const int magnitude = std::abs(static_cast<int>(hundredths));
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / kPercentHundredths);
    const int fraction = magnitude % kPercentHundredths;
    if (fraction == 0) return text;
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    // 705 leaves 5, written as "05"; 750 leaves 50, written as "5".
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    return text;
}

}  // namespace admin
