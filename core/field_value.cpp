/*
 * Reads amounts and whole numbers from typed text and rounds amounts to whole units, half to even
 * throughout. The parser builds an exact 128-bit count of the smallest unit wanted, and the result
 * is then clamped to 64 bits. Parsing stops at the first character that does not fit, and text
 * without a leading number gives 0.
 */
#include "core/field_value.h"

#include <limits>
#include <string>

#include "platform/text.h"

namespace core {

using platform::Currency;

namespace {

using FieldWide = __int128;

constexpr FieldWide kLargestFieldRaw = std::numeric_limits<int64_t>::max();

int64_t saturatedFieldRaw(FieldWide value) {
    if (value > kLargestFieldRaw) return std::numeric_limits<int64_t>::max();
    // The lower end is the negated maximum, so a clamped result can always change sign without
    // overflow.
    if (value < -kLargestFieldRaw) return -std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

// The leading number as a count of 10^-decimals units, rounded half to even; the number's digits
// are taken exactly, never through a double.
FieldWide leadingFieldNumber(std::string_view text, int decimals) {
    const std::string s = platform::withoutBlanks(text);
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    // A number of more whole digits than an amount can hold lies at the range's end.
    constexpr int kMostDigits = 24;
    FieldWide value = 0;
    int digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (++digits <= kMostDigits) value = value * 10 + (s[i] - '0');
    }
    // Ten times the limit is surely out of range, so the caller's clamp turns it into the end
    // value. Stopping at 24 digits keeps the product, even with four decimals added, well inside
    // 128 bits.
    if (digits > kMostDigits) return negative ? -kLargestFieldRaw * 10 : kLargestFieldRaw * 10;
    int kept = 0;
    int firstDropped = 0;
    bool restNonZero = false;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            const int digit = s[i] - '0';
            if (kept < decimals) {
                value = value * 10 + digit;
                ++kept;
            } else if (kept == decimals) {
                firstDropped = digit;
                // Moving kept past decimals marks the first dropped digit as taken; later digits
                // then matter only as a non-zero rest.
                ++kept;
            } else if (digit != 0) {
                restNonZero = true;
            }
        }
    }
    for (; kept < decimals; ++kept) value *= 10;
    // With four decimals, "2.00005" is an exact half on the even 20000 and stays, "2.00015" goes
    // from 20001 to 20002, and "2.000051" is above half and gives 20001. The sign is applied
    // afterwards, so negative numbers round the same way.
    if (firstDropped > 5 || (firstDropped == 5 && (restNonZero || value % 2 != 0))) value += 1;
    return negative ? -value : value;
}

}  // namespace

Currency amountValue(std::string_view text) {
    return Currency::fromRaw(saturatedFieldRaw(leadingFieldNumber(text, 4)));
}

int64_t wholeValue(std::string_view text) {
    // No decimals are kept, so the fraction only steers the rounding: "2.5" gives 2 and "3.5"
    // gives 4.
    return saturatedFieldRaw(leadingFieldNumber(text, 0));
}

int64_t wholeUnits(Currency amount) {
    return static_cast<int64_t>(platform::divideHalfEven(amount.raw(), Currency::kScale));
}

}  // namespace core
