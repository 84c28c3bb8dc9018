#include "core/text_lines.h"

#include "core/till.h"
#include "platform/file.h"
#include "ui/message_box.h"

namespace core {

std::optional<std::vector<std::string>> readDataTextLines(Till& till, const std::string& name) {
    const std::string path = platform::resolvePath(till.dataFolder + name);
    if (!platform::fileExists(path)) return std::nullopt;
    std::string text;
    try {
        text = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return std::vector<std::string>{};
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::string fittedLine(std::string_view line, std::size_t width) {
    std::string item(line.substr(0, width));
    item.resize(width, ' ');
    return item;
}

}  // namespace core
