#include "companions/report_print.h"

#include <algorithm>

#include "companions/line_sort.h"

namespace companions {

std::vector<std::string> linesToPrint(const std::vector<std::string>& lines, int32_t first,
                                      int perPage) {
    if (first <= 0) return lines;
    const auto from = static_cast<std::size_t>(first - 1);
    if (from >= lines.size()) return {};
    const std::size_t to = std::min(lines.size(), from + static_cast<std::size_t>(perPage));
    return {lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to)};
}

std::vector<std::string> pagedLines(std::vector<std::string> lines, int perPage) {
    if (perPage < 1) return lines;
    for (std::size_t i = static_cast<std::size_t>(perPage); i < lines.size();
         i += static_cast<std::size_t>(perPage)) {
        lines[i].insert(0, 1, '\f');
    }
    return lines;
}

std::string spoolText(const std::vector<std::string>& lines, int perPage) {
    std::string text;
    for (const std::string& line : pagedLines(lines, perPage)) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<HeldReportText> holdReportText(const std::string& path) {
    if (!platform::fileExists(path)) return std::nullopt;
    try {
        HeldReportText held{platform::File::openWriteLocked(path), {}};
        held.lines = splitLines(held.file.readAll());
        return held;
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

}  // namespace companions
