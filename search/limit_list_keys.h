#pragma once
// The limit list haex of the report and campaign windows while it has the focus. The movement
// keys move the current row and preview nothing; Enter, Esc, "<", ">", the Nordic "<>" key and a
// double click close the list (Esc takes the marks like Enter); every other key toggles the mark
// in column 1 of the current row. The calling window takes the marks when the list closes
// (LimitListCaller, core/limit_marks.h).

namespace core {
struct Till;
}

namespace search {

class SearchWindow;

void attachLimitListKeys(core::Till& till, SearchWindow& window);

// The list got the focus: window placed, and after a limit list's opening the caller's help line,
// arrow and limit box marked.
void limitListGotFocus(core::Till& till, SearchWindow& window);
// Column 1 of the current row: "X" becomes " ", anything else "X". No current row: nothing.
void toggleLimitMark(SearchWindow& window);

}  // namespace search
