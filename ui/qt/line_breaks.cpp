/*
 * Turns each line break into one character and maps caret positions by walking the text from its
 * start, with one shared test for a CR LF pair.
 */
#include "ui/qt/line_breaks.h"

namespace ui::qt {
namespace {

// The bounds check makes a CR at the very end count as a lone one.
bool crlfAt(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n';
}

}  // namespace

std::string displayText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (crlfAt(text, at)) {
            shown += '\n';
            ++at;
        } else {
            shown += text[at] == '\r' ? '\n' : text[at];
        }
    }
    return shown;
}

int displayPosition(std::string_view text, int position) {
    int shown = 0;
    for (std::size_t at = 0; at < text.size() && static_cast<int>(at) < position; ++at) {
        if (crlfAt(text, at)) {
            if (static_cast<int>(at) + 1 >= position) break;
            ++at;
        }
        ++shown;
    }
    return shown;
}

int textPosition(std::string_view text, int displayPosition) {
    int shown = 0;
    std::size_t at = 0;
    while (at < text.size() && shown < displayPosition) {
        // In "a\r\nb", shown position 2 steps 0, 1, 3; one past the end gives the text's length.
        at += crlfAt(text, at) ? 2 : 1;
        ++shown;
    }
    return static_cast<int>(at);
}

}  // namespace ui::qt
