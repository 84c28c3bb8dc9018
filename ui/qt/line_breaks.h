#pragma once
// A multi-line text field keeps its lines as the program writes them, ended by CR LF; a Qt
// text editor shows a line break as one character. These map the text and caret positions
// between the two.

#include <string>
#include <string_view>

namespace ui::qt {

// The text with every CR LF as a single line feed (a lone CR also breaks the line).
std::string displayText(std::string_view text);
// A position in the program's text as a position in the shown text: a position between the
// CR and the LF of a break counts as before the break.
int displayPosition(std::string_view text, int position);
// A position in the shown text as a position in the program's text.
int textPosition(std::string_view text, int displayPosition);

}  // namespace ui::qt
