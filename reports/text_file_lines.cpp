/*
 * Cuts a text at each LF in one forward scan, keeping empty lines and taking a last line that has
 * no line end.
 */
#include "reports/text_file_lines.h"

namespace reports {

std::vector<std::string> textFileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Only one CR is dropped; others stay in the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

}  // namespace reports
