/*
 * Wires the limit list's events and carries out its one edit, the mark at the front of a row. Key
 * presses fall into three groups: movement keys are left to the list box, closing keys close the
 * list, and the rest toggle the mark. Marks live in the row text itself until the list closes.
 */
#include "search/limit_list_keys.h"

#include <cstdint>
#include <string>

#include "core/field_help.h"
#include "core/till.h"
#include "platform/text.h"
#include "search/calling_field.h"
#include "search/list_callers.h"
#include "search/search_openers.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/key_codes.h"

namespace search {
namespace {

bool closesList(int keyCode) {
    return keyCode == ui::kKeyReturn || keyCode == ui::kKeyEscape || isSearchKey(keyCode);
}

// The range test relies on the codes from Page Up to Home lying together. Left and Right are not
// in it, so they toggle the mark.
bool movesRow(int keyCode) {
    return (keyCode >= ui::kKeyPageUp && keyCode <= ui::kKeyHome) || keyCode == ui::kKeyUp ||
           keyCode == ui::kKeyDown;
}

}  // namespace

void attachLimitListKeys(core::Till& till, SearchWindow& window) {
    // The handlers keep references, so the till and the window must outlive them.
    ui::ListBox& list = window.haex;
    list.onGotFocus = [&till, &window] { limitListGotFocus(till, window); };
    list.onDblClick = [&window] { window.poistux(); };
    list.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    list.onKeyDown = [&window](int& keyCode, int&) {
        // The key code stays as it is, so the list box still moves the row. The other branches set
        // it to 0 to keep the box from acting too.
        if (movesRow(keyCode)) return;
        if (closesList(keyCode)) {
            keyCode = 0;
            window.poistux();
            return;
        }
        keyCode = 0;
        toggleLimitMark(window);
    };
}

void limitListGotFocus(core::Till& till, SearchWindow& window) {
    window.placeOverMainWindow();
    till.app->screen().setMousePointer(ui::kPointerDefault);
    window.warnOfLongList(window.haex);
    window.setListFocused(true);
    if (!window.opensLimitList()) return;
    const LimitListCaller& caller = window.limitCaller();
    core::showFieldHelp(till, caller.help);
    // A copy, so that putting in the limit box that opened the list leaves the caller's own record
    // unchanged.
    CallingField marks = caller.field;
    if (caller.limitBox) marks.field = caller.limitBox(window.limitBoxIndex());
    window.markCallingField(marks);
}

void toggleLimitMark(SearchWindow& window) {
    const int current = window.haex.listIndex();
    if (current < 0) return;
    std::string row = window.haex.list(current);
    if (row.empty()) return;
    row.front() = row.front() == 'X' ? ' ' : 'X';
    window.haex.setList(current, row);
}

}  // namespace search
