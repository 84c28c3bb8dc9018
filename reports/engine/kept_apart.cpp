#include "reports/engine/kept_apart.h"

#include "core/amount_format.h"

namespace reports::engine {

namespace {

bool fillsColumn(const std::string& figure) {
    return figure.empty() || figure.front() != ' ';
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

void appendAmountKeptApart(std::string& out, platform::Currency amount, int16_t width) {
    const std::size_t from = out.size();
    core::appendAmount(out, amount, width);
    if (out.size() == from || out[from] == ' ') return;
    out.resize(from);
    out += amountKeptApart(amount, width);
}

void appendShortestKeptApart(std::string& out, platform::Currency amount, int16_t width) {
    const std::size_t from = out.size();
    core::appendAmount(out, amount, static_cast<int16_t>(-width));
    if (out.size() == from || out[from] == ' ') return;
    out.resize(from);
    out += shortestKeptApart(amount, width);
}

}  // namespace reports::engine
