#include "companions/report_print.h"

#include <span>

#include "companions/line_sort.h"
#include "platform/report_pages.h"

namespace companions {

std::vector<std::string> printedLines(const std::vector<std::string>& records, int32_t first,
                                      int32_t pageLines) {
    if (first > static_cast<int32_t>(records.size())) return {};
    if (first > 0) {
        return platform::reportPage(records, platform::reportPageOf(first, pageLines), pageLines);
    }
    std::vector<std::string> lines;
    const int32_t pages =
        platform::reportPageCount(static_cast<int32_t>(records.size()), pageLines);
    for (int32_t page = 1; page <= pages; ++page) {
        std::vector<std::string> printed = platform::reportPage(records, page, pageLines);
        if (page > 1 && !printed.empty()) printed.front().insert(0, 1, '\f');
        lines.insert(lines.end(), printed.begin(), printed.end());
    }
    return lines;
}

std::string spoolText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool appendToSpool(const std::string& spool, const std::string& text) {
    try {
        platform::File file =
            platform::File::open(spool, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::IfMissing);
        file.writeAt(file.size(), std::span(text.data(), text.size()));
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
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
