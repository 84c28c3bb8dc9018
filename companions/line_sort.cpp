#include "companions/line_sort.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>

#include "platform/file.h"

namespace companions {

namespace {

constexpr std::size_t kHeaderLines = 6;

bool isBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text, start, end - start);
        start = next;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void sortDataLines(std::vector<std::string>& lines, std::size_t firstColumn,
                   std::size_t lastColumn) {
    if (lines.size() <= kHeaderLines || firstColumn < 1 || lastColumn < firstColumn) return;
    const auto begin = lines.begin() + kHeaderLines;
    const auto end = std::find_if(begin, lines.end(), isBlank);
    const std::size_t width = lastColumn - firstColumn + 1;
    // The keys once, blank-padded; the lines then move by their order.
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(end - begin));
    for (auto line = begin; line != end; ++line) {
        std::string key = firstColumn <= line->size() ? line->substr(firstColumn - 1, width) : "";
        key.resize(width, ' ');
        keys.push_back(std::move(key));
    }
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(std::move(*(begin + static_cast<long>(i))));
    std::move(sorted.begin(), sorted.end(), begin);
}

bool sortFileLines(const std::string& path, std::size_t firstColumn, std::size_t lastColumn) {
    try {
        if (!platform::fileExists(path)) return false;
        std::vector<std::string> lines = splitLines(platform::File::openSharedRead(path).readAll());
        sortDataLines(lines, firstColumn, lastColumn);
        const std::string text = joinLines(lines);
        const std::string sortedPath = path + ".srt";
        {
            platform::File sorted =
                platform::File::open(sortedPath, platform::Access::ReadWrite,
                                     platform::Share::DenyAll, platform::Create::IfMissing);
            sorted.truncate(0);
            sorted.writeAt(0, std::span(text.data(), text.size()));
        }
        platform::flushFile(sortedPath);
        platform::renameFile(sortedPath, path);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace companions
