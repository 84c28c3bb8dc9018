#include "core/amount_format.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"

namespace core {
namespace {

using platform::Currency;

constexpr int kStoredDecimals = 4;
constexpr std::size_t kReceiptWidth = 38;

// The parts of a number pattern; prefix and suffix lie in the pattern's text, which outlives it.
struct NumberPattern {
    std::string_view prefix;
    int minIntegerDigits = 1;
    bool grouped = false;
    int minDecimals = 0;
    int maxDecimals = 0;
    std::string_view suffix;
};

bool isPatternChar(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

std::optional<NumberPattern> parsePattern(std::string_view text) {
    const auto first = std::find_if(text.begin(), text.end(), isPatternChar);
    if (first == text.end()) return std::nullopt;
    const auto last = std::find_if(text.rbegin(), text.rend(), isPatternChar).base();
    NumberPattern p;
    p.prefix = text.substr(0, static_cast<std::size_t>(first - text.begin()));
    p.suffix = text.substr(static_cast<std::size_t>(last - text.begin()));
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

// Reports format several figures on each of thousands of rows: the text is laid down in one
// string, digit by digit, rather than pieced together from partial strings.
void appendFormatted(std::string& out, Currency value, const NumberPattern& p) {
    const Currency rounded = value.rounded(std::min(p.maxDecimals, kStoredDecimals));
    const int64_t raw = rounded.raw();
    // Through unsigned so that even the most negative raw value has a magnitude.
    const uint64_t magnitude =
        raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);

    // The whole part's digits, the units first.
    char whole[24];
    int wholeDigits = 0;
    for (uint64_t rest = magnitude / Currency::kScale; rest > 0; rest /= 10) {
        whole[wholeDigits++] = static_cast<char>('0' + rest % 10);
    }
    // The four stored decimals, the tenths first; any further ones are zeros.
    char stored[kStoredDecimals];
    uint64_t fraction = magnitude % Currency::kScale;
    for (int at = kStoredDecimals - 1; at >= 0; --at, fraction /= 10) {
        stored[at] = static_cast<char>('0' + fraction % 10);
    }
    const auto decimal = [&](int at) { return at < kStoredDecimals ? stored[at] : '0'; };
    int decimals = p.maxDecimals;
    while (decimals > p.minDecimals && decimal(decimals - 1) == '0') --decimals;

    out += p.prefix;
    // Sign, the whole part with its group blanks, point and stored decimals laid down in room
    // made for them at once.
    const int integerDigits = std::max(wholeDigits, p.minIntegerDigits);
    const std::size_t start = out.size();
    out.resize(start + 1 + static_cast<std::size_t>(integerDigits + integerDigits / 3) + 1 +
               kStoredDecimals);
    char* const text = out.data() + start;
    std::size_t length = 0;
    // A value that rounds to zero shows no sign: "-0.00" would be read as a debt of nothing.
    if (raw < 0) text[length++] = '-';
    for (int at = integerDigits - 1; at >= 0; --at) {
        text[length++] = at < wholeDigits ? whole[at] : '0';
        if (p.grouped && at > 0 && at % 3 == 0) text[length++] = ' ';
    }
    if (decimals > 0) {
        text[length++] = '.';
        for (int at = 0; at < std::min(decimals, kStoredDecimals); ++at)
            text[length++] = stored[at];
    }
    out.resize(start + length);
    if (decimals > kStoredDecimals)
        out.append(static_cast<std::size_t>(decimals - kStoredDecimals), '0');
    out += p.suffix;
}

std::string format(Currency value, const NumberPattern& p) {
    std::string out;
    appendFormatted(out, value, p);
    return out;
}

// Right-aligns what `out` holds from `from` on as alignRight does a text.
void alignTailRight(std::string& out, std::size_t from, int width) {
    const std::size_t length = out.size() - from;
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    if (length >= w) {
        out.erase(from, length - w);
    } else {
        out.insert(from, w - length, ' ');
    }
}

// An amount with two decimals right-aligned in `width` columns (cut from the left when longer),
// as fixedDecimals(2) and alignTailRight give it: the listings' amount columns, two or three on
// each of their many lines, laid down in place.
void layTwoDecimalsAligned(char* field, Currency value, std::size_t width) {
    // Rounded half away from zero to the cent, as Currency::rounded(2) rounds, on the magnitude
    // (which for the largest amounts of the range still has room for the step).
    const int64_t raw = value.raw();
    uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const uint64_t belowCent = magnitude % 100;
    magnitude = magnitude - belowCent + (belowCent >= 50 ? 100 : 0);
    // A value that rounds to zero shows no sign.
    const bool negative = raw < 0 && magnitude != 0;
    // Filled from the right: hundredths, tenths, point, the whole part's digits, sign; what
    // finds no room on the left is cut.
    char* at = field + width;
    const auto put = [&](char c) {
        if (at > field) *--at = c;
    };
    const uint64_t fraction = magnitude % Currency::kScale;
    put(static_cast<char>('0' + fraction / 100 % 10));
    put(static_cast<char>('0' + fraction / 1000));
    put('.');
    magnitude /= Currency::kScale;
    do {
        put(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative) put('-');
    std::fill(field, at, ' ');
}

void appendTwoDecimalsAligned(std::string& out, Currency value, std::size_t width) {
    const std::size_t from = out.size();
    out.resize(from + width);
    layTwoDecimalsAligned(out.data() + from, value, width);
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
    std::string aligned(w - text.size(), ' ');
    aligned += text;
    return aligned;
}

std::string formatWithPattern(Currency value, std::string_view pattern) {
    return format(value, parsePattern(pattern).value_or(fixedDecimals(0)));
}

std::string formatAmount(Currency amount, int16_t width) {
    std::string text;
    appendAmount(text, amount, width);
    return text;
}

void appendAmount(std::string& out, Currency amount, int16_t width) {
    if (width == 100) {
        appendFormatted(out, amount, shortestForm());
        return;
    }
    const std::size_t from = out.size();
    if (width >= 1) {
        appendTwoDecimalsAligned(out, amount, static_cast<std::size_t>(width));
    } else if (width == 0) {
        appendFormatted(out, amount, fixedDecimals(0, false, 5));
        alignTailRight(out, from, 6);
    } else {
        const Currency limit = Currency::fromUnits(100'000);
        const Currency shown = amount >= limit || amount <= -limit ? amount.rounded(0) : amount;
        appendFormatted(out, shown, shortestForm());
        alignTailRight(out, from, -static_cast<int>(width));
    }
}

void layAmount(char* field, Currency amount, std::size_t width) {
    layTwoDecimalsAligned(field, amount, width);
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
    std::string text;
    appendIntegerOrGroupedAmount(text, amount, width);
    return text;
}

void appendIntegerOrGroupedAmount(std::string& out, Currency amount, int16_t width) {
    const std::size_t from = out.size();
    if (width > 0) {
        appendFormatted(out, amount, fixedDecimals(0));
        alignTailRight(out, from, width);
        return;
    }
    appendFormatted(out, amount, fixedDecimals(2, true));
    alignTailRight(out, from, -static_cast<int>(width));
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

void appendPadded(std::string& out, std::string_view text, std::size_t width) {
    const std::size_t from = out.size();
    out.append(text.substr(0, width));
    out.resize(from + width, ' ');
}

std::string centreReceiptLine(std::string_view text) {
    std::string line = platform::trim(text);
    if (line.size() > kReceiptWidth) line.resize(kReceiptWidth);
    line.insert(0, (kReceiptWidth - line.size()) / 2, ' ');
    line.resize(kReceiptWidth, ' ');
    return line;
}

}  // namespace core
