#pragma once
// The caret of a multi-line field moved a line up or down by the windows' own Up and Down
// handling, which takes the keys before the field would.

#include <string>

namespace ui {

// Where the caret lands when Up (step -1) or Down (step 1) moves it a line (lines end in CR LF),
// in the same column as far as the line reaches; the caret itself on the first or the last line.
int caretLineMoved(const std::string& text, int caret, int step);

}  // namespace ui
