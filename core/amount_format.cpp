#include "core/amount_format.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"

namespace core {
namespace {

using platform::Currency;

constexpr int kStoredDecimals = 4;
constexpr std::size_t kReceiptWidth = 38;

struct NumberPattern {
    std::string prefix;
    int minIntegerDigits = 1;
    bool grouped = false;
    int minDecimals = 0;
    int maxDecimals = 0;
    std::string suffix;
};

bool isPatternChar(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

std::optional<NumberPattern> parsePattern(std::string_view text) {
    const auto first = std::find_if(text.begin(), text.end(), isPatternChar);
    if (first == text.end()) return std::nullopt;
    const auto last = std::find_if(text.rbegin(), text.rend(), isPatternChar).base();
    NumberPattern p;
    p.prefix.assign(text.begin(), first);
    p.suffix.assign(last, text.end());
    p.minIntegerDigits = 0;
    bool afterPoint = false;
    bool anyDigit = false;
    for (auto it = first; it != last; ++it) {
        const char c = *it;
        if (c == '.') {
            if (afterPoint) return std::nullopt;
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint) p.grouped = true;
        } else if (c == '0' || c == '#') {
            anyDigit = true;
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == '0') p.minDecimals = p.maxDecimals;
            } else if (c == '0') {
                ++p.minIntegerDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    return p;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string format(Currency value, const NumberPattern& p) {
    const Currency rounded = value.rounded(std::min(p.maxDecimals, kStoredDecimals));
    const int64_t raw = rounded.raw();
    // Through unsigned so that even the most negative raw value has a magnitude.
    const uint64_t magnitude =
        raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const uint64_t whole = magnitude / Currency::kScale;
    const uint64_t fraction = magnitude % Currency::kScale;

    std::string integer = whole == 0 ? std::string() : std::to_string(whole);
    if (static_cast<int>(integer.size()) < p.minIntegerDigits)
        integer.insert(0, p.minIntegerDigits - integer.size(), '0');
    if (p.grouped) integer = groupThousands(integer);

    std::string decimals = std::to_string(fraction);
    decimals.insert(0, kStoredDecimals - decimals.size(), '0');
    decimals.resize(p.maxDecimals, '0');
    while (static_cast<int>(decimals.size()) > p.minDecimals && decimals.back() == '0')
        decimals.pop_back();

    std::string out = p.prefix;
    // A value that rounds to zero shows no sign: "-0.00" would be read as a debt of nothing.
    if (raw < 0) out += '-';
    out += integer;
    if (!decimals.empty()) out += '.' + decimals;
    return out + p.suffix;
}

NumberPattern fixedDecimals(int decimals, bool grouped = false, int minIntegerDigits = 1) {
    NumberPattern p;
    p.minIntegerDigits = minIntegerDigits;
    p.grouped = grouped;
    p.minDecimals = p.maxDecimals = decimals;
    return p;
}

NumberPattern shortestForm() {
    NumberPattern p;
    p.maxDecimals = kStoredDecimals;
    return p;
}

}  // namespace

std::string alignRight(std::string_view text, int width) {
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return std::string(text.substr(text.size() - w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

std::string formatWithPattern(Currency value, std::string_view pattern) {
    return format(value, parsePattern(pattern).value_or(fixedDecimals(0)));
}

std::string formatAmount(Currency amount, int16_t width) {
    if (width == 100) return format(amount, shortestForm());
    if (width >= 1) return alignRight(format(amount, fixedDecimals(2)), width);
    if (width == 0) return alignRight(format(amount, fixedDecimals(0, false, 5)), 6);
    const Currency limit = Currency::fromUnits(100'000);
    const Currency shown = amount >= limit || amount <= -limit ? amount.rounded(0) : amount;
    return alignRight(format(shown, shortestForm()), -static_cast<int>(width));
}

std::string formatInSystemNumbers(const Till& till, Currency value, std::string_view pattern) {
    std::string text = formatWithPattern(value, pattern);
    for (char& c : text) {
        if (c == '.') c = till.systemDecimalSeparator;
    }
    return text;
}

std::string formatTwoDecimals(Currency amount) {
    return format(amount, fixedDecimals(2));
}

std::string formatUnitPrice(const Till& till, Currency price) {
    if (!till.threeDecimalPrices) return formatTwoDecimals(price);
    std::string text = format(price, fixedDecimals(3));
    if (text.back() == '0') text.pop_back();
    return text;
}

std::string formatIntegerOrGroupedAmount(Currency amount, int16_t width) {
    if (width > 0) return alignRight(format(amount, fixedDecimals(0)), width);
    return alignRight(format(amount, fixedDecimals(2, true)), -static_cast<int>(width));
}

std::string formatGroupedOrOneDecimal(Currency value, int16_t width) {
    if (width > 0) return alignRight(format(value, fixedDecimals(0, true)), width);
    return alignRight(format(value, fixedDecimals(1)), -static_cast<int>(width));
}

std::string formatDiscountPercent(const Till& till, Currency percent) {
    return formatWithPattern(percent, till.registry.get("Asiakas", "Aleformat", "0"));
}

std::string formatYesNo(int16_t flag) {
    return flag != 0 ? "ON      " : "EI      ";
}

std::string commaToPoint(std::string_view text) {
    std::string out(text);
    if (const auto comma = out.find(','); comma != std::string::npos) out[comma] = '.';
    return out;
}

std::string padRight(std::string_view text, int16_t length) {
    if (length <= 0) return {};
    std::string out(text.substr(0, std::min<std::size_t>(text.size(), length)));
    out.resize(static_cast<std::size_t>(length), ' ');
    return out;
}

std::string centreReceiptLine(std::string_view text) {
    std::string line = platform::trim(text);
    if (line.size() > kReceiptWidth) line.resize(kReceiptWidth);
    line.insert(0, (kReceiptWidth - line.size()) / 2, ' ');
    line.resize(kReceiptWidth, ' ');
    return line;
}

}  // namespace core
