#pragma once
// The register list haen while it has the focus. Every move of the current row previews the row
// in the window that opened the list; Enter, "<", ">", the Nordic "<>" key or a double click take
// the row into the calling field; Esc gives the calling field back its text. Typed characters do
// nothing: the search text was typed into the calling field before the list opened. What each of
// these does in the calling window is the opener's (RegisterListCaller).

namespace core {
struct Till;
}

namespace search {

class SearchWindow;

// Wires the list's events to the functions below.
void attachRegisterListKeys(core::Till& till, SearchWindow& window);

// The list got the focus: window placed, marks on the calling field, the first row previewed.
void registerListGotFocus(core::Till& till, SearchWindow& window);
// The current row into the calling window; nothing for an empty list.
void previewRegisterRow(SearchWindow& window);
void pickRegisterRow(SearchWindow& window);
void cancelRegisterList(core::Till& till, SearchWindow& window);

}  // namespace search
