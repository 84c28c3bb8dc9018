#include "reports/engine/kept_apart.h"

#include <algorithm>
#include <cstdint>

#include "core/amount_format.h"

namespace reports::engine {

namespace {

bool fillsColumn(const std::string& figure) {
    return figure.empty() || figure.front() != ' ';
}

// The shortest form of an amount under 100,000 either way ("-2.5", "0.0001", "12"), laid from
// the right so that it ends at `end`; its length.
std::size_t layShortestFromRight(char* end, int64_t raw) {
    uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    char* at = end;
    uint64_t fraction = magnitude % platform::Currency::kScale;
    if (fraction != 0) {
        int decimals = 4;
        for (; fraction % 10 == 0; fraction /= 10) --decimals;
        for (; decimals > 0; --decimals, fraction /= 10) {
            *--at = static_cast<char>('0' + fraction % 10);
        }
        *--at = '.';
    }
    magnitude /= platform::Currency::kScale;
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (raw < 0) *--at = '-';
    return static_cast<std::size_t>(end - at);
}

}  // namespace

std::string keptApart(std::string figure, int16_t width) {
    if (!fillsColumn(figure) || width < 1) return figure;
    return " " + std::string(static_cast<std::size_t>(width - 1), '*');
}

std::string amountKeptApart(platform::Currency amount, int16_t width) {
    const std::string figure = core::formatAmount(amount, width);
    if (!fillsColumn(figure)) return figure;
    return keptApart(core::formatAmount(amount.rounded(0), static_cast<int16_t>(-width)), width);
}

std::string shortestKeptApart(platform::Currency amount, int16_t width) {
    const std::string figure = core::formatAmount(amount, static_cast<int16_t>(-width));
    if (!fillsColumn(figure)) return figure;
    return keptApart(core::formatAmount(amount.rounded(0), static_cast<int16_t>(-width)), width);
}

void layAmountKeptApart(char* field, platform::Currency amount, int16_t width) {
    const auto w = static_cast<std::size_t>(width);
    core::layAmount(field, amount, w);
    if (field[0] == ' ') return;
    amountKeptApart(amount, width).copy(field, w);
}

void layShortestKeptApart(char* field, platform::Currency amount, int16_t width) {
    const auto w = static_cast<std::size_t>(width);
    // A year's stock events show a quantity on each line: one that leaves its column's first
    // place blank is laid at once, the rest as the shortest form has it.
    constexpr int64_t kWholeFrom = 100'000 * platform::Currency::kScale;
    if (amount.raw() > -kWholeFrom && amount.raw() < kWholeFrom) {
        char text[16];
        const std::size_t length = layShortestFromRight(text + sizeof text, amount.raw());
        if (length < w) {
            std::fill(field, field + (w - length), ' ');
            std::copy(text + sizeof text - length, text + sizeof text, field + (w - length));
            return;
        }
    }
    shortestKeptApart(amount, width).copy(field, w);
}

namespace {

// A kept-apart form appended: laid in place where it has a field, else the text as it is.
void appendKeptApart(std::string& out, platform::Currency amount, int16_t width,
                     void (*lay)(char*, platform::Currency, int16_t),
                     std::string (*text)(platform::Currency, int16_t)) {
    if (width < 1) {
        out += text(amount, width);
        return;
    }
    const std::size_t from = out.size();
    out.resize(from + static_cast<std::size_t>(width));
    lay(out.data() + from, amount, width);
}

}  // namespace

void appendAmountKeptApart(std::string& out, platform::Currency amount, int16_t width) {
    appendKeptApart(out, amount, width, layAmountKeptApart, amountKeptApart);
}

void appendShortestKeptApart(std::string& out, platform::Currency amount, int16_t width) {
    appendKeptApart(out, amount, width, layShortestKeptApart, shortestKeptApart);
}

}  // namespace reports::engine
