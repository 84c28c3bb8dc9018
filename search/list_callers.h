#pragma once
// What the window that opens a search list gives it. The search window serves the module windows
// of every subsystem and knows none of them: the opener passes its calling field's controls and
// what it does with a row, and the list calls these back while it is open.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "search/calling_field.h"

namespace core {
struct Till;
}
namespace ui {
class TextBox;
}  // namespace ui

namespace search {

// The register list haen. Without a callback the list only closes where the caller would act.
struct RegisterListCaller {
    CallingField field;
    // The current row moved: the row (never called for an empty list).
    std::function<void(const std::string& row)> preview;
    // Enter, a pick key or a double click: the current row ("" when there is none). The caller
    // takes it, closes the list (closeRegisterList) and puts the focus where it goes on.
    std::function<void(const std::string& row)> pick;
    // Esc: the text the calling field held at the opening, right-trimmed. The caller gives its
    // field back, closes the list and takes the focus.
    std::function<void(const std::string& typed)> cancel;
    // The list was closed: in place of taking the marks off the calling field.
    std::function<void()> closed;
    // A key released in the list.
    std::function<void(int keyCode)> keyUp;
};

// The limit list haex of the report and campaign windows, opened from one of their limit boxes:
// the box (its index kept by the search window) and the window's arrow and receipt frame
// wear the marks, and the list's rows are filled with the window's own marks.
struct LimitListCaller {
    CallingField field;
    // The help line while the list has the focus.
    int16_t help = 0;
    // The mark a row starts with: 'X' when the window has already chosen the limit key.
    std::function<char(const std::string& limitKey)> chosen;
    // The list is closing: the window takes the list's marks and takes its own marks off.
    std::function<void()> takeMarks;
    // The list is closed: the limit box that opened it, to take the focus back.
    std::function<ui::Control*(int box)> limitBox;
};

// What the callers of the register list share.
//
// Closes the register list (SearchWindow::poistun): the calling field's marks taken off, the
// search text and kind emptied, the window hidden. The focus stays where the caller puts it.
void closeRegisterList(core::Till& till);
// The pickable text of a row: what stands before the first no-break space.
std::string rowNamePart(std::string_view row);
// The field to be used next: enabled where asked and first in its window's tab order.
void makeNext(ui::TextBox& field, bool enable = false);
// A row of a code field's list (products, persons, cards) is about to be shown in the calling
// window, whose code field then keeps the item shown (SearchState::searchPickPending).
void notePickPending(core::Till& till);
// Esc in a list opened from a name field (a party, group or class): the field gets back the text
// it held and is next in the tab order, enabled where asked; the list is closed and the field
// takes the focus.
void giveFieldBack(core::Till& till, ui::TextBox& field, const std::string& typed,
                   bool enable = false);
// Esc in a list opened from a code field: the entry fields emptied and open from the first, the
// code field emptied and, as its window wants it, enabled or first in the tab order; the list is
// closed and the code field takes the focus.
enum class CodeFieldReturn { enabled, firstInTabOrder };
void giveCodeFieldBack(core::Till& till, ui::TextBox& code, CodeFieldReturn back);
// After a party or group pick the sale and the goods receipt start a new line, the list closed
// already: the product line is emptied and locked, and the code field waits first in the tab
// order, without the marks that its own list would have left (codeMarks).
void startNewProductLine(core::Till& till, ui::TextBox& code, const CallingField& codeMarks);
// A pick from the customer or supplier list of the sale or the goods receipt: the name into the
// party field. No name keeps the party field next, enabled and focused; a party makes the code
// field next and enabled and has `chosen` show what goes with it. Either way the list closes and
// a new line starts.
void pickParty(core::Till& till, const std::string& row, ui::TextBox& party, ui::TextBox& code,
               const CallingField& codeMarks, const std::function<void()>& chosen);
// A pick from a group list of the sale or the goods receipt (or the supplier address search,
// which fills no group): the name into the group field, the field after it next and focused, and
// a new line started.
void pickGroup(core::Till& till, const std::string& row, ui::TextBox* group, ui::TextBox& next,
               ui::TextBox& code, const CallingField& codeMarks);
// The group list of the sale's or the goods receipt's party frame, opened from the group field
// (calling.field): browsing fills the field, a pick as pickGroup, Esc gives the field back.
RegisterListCaller groupListCaller(core::Till& till, const CallingField& calling,
                                   ui::TextBox& group, ui::TextBox& next, ui::TextBox& code,
                                   const CallingField& codeMarks);

}  // namespace search
