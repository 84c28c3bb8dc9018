/*
 * Works out the caret's offset one line up or down by searching for the CR LF pairs around it. The
 * column is counted afresh on each call, so passing through a short line loses the original
 * column.
 */
#include "ui/caret_lines.h"

#include <algorithm>
#include <cstddef>

namespace ui {

namespace {

const std::string kCaretLineBreak = "\r\n";

}  // namespace

int caretLineMoved(const std::string& text, int caret, int step) {
    const auto at = static_cast<std::size_t>(caret);
    // At offset 0, at - 1 would wrap round to the largest size_t, so that case is answered first.
    const std::size_t lineStart = at == 0 ? 0 : [&] {
        const std::size_t previous = text.rfind(kCaretLineBreak, at - 1);
        return previous == std::string::npos || previous + 2 > at ? 0 : previous + 2;
    }();
    const std::size_t column = at - lineStart;
    std::size_t target = 0;
    if (step < 0) {
        if (lineStart == 0) return caret;
        const std::size_t previousEnd = lineStart - 2;
        const std::size_t previousBreak =
            previousEnd == 0 ? std::string::npos : text.rfind(kCaretLineBreak, previousEnd - 1);
        const std::size_t previousStart =
            previousBreak == std::string::npos ? 0 : previousBreak + 2;
        // With lines "abcd", "ef" and "ghij", Up from offset 13 (column 3) gives min(6 + 3, 8) =
        // 8, the end of "ef".
        target = std::min(previousStart + column, previousEnd);
    } else {
        const std::size_t lineEnd = text.find(kCaretLineBreak, at);
        if (lineEnd == std::string::npos) return caret;
        const std::size_t nextStart = lineEnd + 2;
        std::size_t nextEnd = text.find(kCaretLineBreak, nextStart);
        if (nextEnd == std::string::npos) nextEnd = text.size();
        target = std::min(nextStart + column, nextEnd);
    }
    return static_cast<int>(target);
}

}  // namespace ui
