#include "companions/report_print.h"

#include <algorithm>
#include <cmath>

namespace companions {

int linesPerPage(double printableHeight, double lineHeight) {
    if (!(printableHeight > 0) || !(lineHeight > 0)) return kLinesPerPageWithoutPrinter;
    return std::max(1, static_cast<int>(std::floor(printableHeight / lineHeight)));
}

std::vector<std::string> linesToPrint(const std::vector<std::string>& lines, int32_t first,
                                      int perPage) {
    if (first <= 0) return lines;
    const auto from = static_cast<std::size_t>(first - 1);
    if (from >= lines.size()) return {};
    const std::size_t to = std::min(lines.size(), from + static_cast<std::size_t>(perPage));
    return {lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to)};
}

std::string spoolText(const std::vector<std::string>& lines, int perPage) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && perPage > 0 && i % static_cast<std::size_t>(perPage) == 0) text += '\f';
        text += lines[i];
        text += "\r\n";
    }
    return text;
}

}  // namespace companions
