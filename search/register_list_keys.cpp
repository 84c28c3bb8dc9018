/*
 * Connects the list haen to the RegisterListCaller held by the search window, so one list serves
 * whichever window opened it. Focus, row moves, picks and Esc arrive through attachListPickKeys,
 * while key-up is forwarded by a handler of its own. A caller may leave callbacks out: a missing
 * preview or keyUp does nothing, and a missing pick or cancel falls back to the window's poistun.
 */
#include "search/register_list_keys.h"

#include <cstdint>
#include <string>

#include "core/field_help.h"
#include "core/till.h"
#include "search/list_pick_keys.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace search {
namespace {

constexpr int16_t kWholeRegisterHelp = 36;
constexpr int16_t kFilteredListHelp = 37;

std::string currentRow(const SearchWindow& window) {
    return window.haen.list(window.haen.listIndex());
}

}  // namespace

void attachRegisterListKeys(core::Till& till, SearchWindow& window) {
    attachListPickKeys(window.haen, {[&till, &window] { registerListGotFocus(till, window); },
                                     [&window] { previewRegisterRow(window); },
                                     [&window] { pickRegisterRow(window); },
                                     [&till, &window] { cancelRegisterList(till, window); }});
    window.haen.onKeyUp = [&window](int& keyCode, int&) {
        // Looked up at each event and not when the list is wired, because openedFrom sets a new
        // caller with each opening.
        const RegisterListCaller& caller = window.registerCaller();
        if (caller.keyUp) caller.keyUp(keyCode);
    };
}

void registerListGotFocus(core::Till& till, SearchWindow& window) {
    window.placeOverMainWindow();
    till.app->screen().setMousePointer(ui::kPointerDefault);
    window.setListFocused(true);
    window.setRegisterListFocused(true);
    window.warnOfLongList(window.haen);
    // Clearing the row first makes the step to row 0 at the end a real change even if row 0 was
    // current before, and that change previews the first row. An empty list keeps -1.
    window.haen.setListIndex(-1);
    core::showFieldHelp(
        till, till.search.searchFieldText.empty() ? kWholeRegisterHelp : kFilteredListHelp);
    window.markCallingField(window.registerCaller().field);
    if (window.haen.listCount() > 0) window.haen.setListIndex(0);
}

void previewRegisterRow(SearchWindow& window) {
    if (window.haen.listCount() == 0) return;
    const RegisterListCaller& caller = window.registerCaller();
    if (caller.preview) caller.preview(currentRow(window));
}

void pickRegisterRow(SearchWindow& window) {
    const RegisterListCaller& caller = window.registerCaller();
    // A pick callback takes over the whole step, closing included: poistun runs here only when
    // there is none. The same holds for cancel below.
    if (caller.pick) {
        caller.pick(currentRow(window));
    } else {
        window.poistun();
    }
}

void cancelRegisterList(core::Till& till, SearchWindow& window) {
    const RegisterListCaller& caller = window.registerCaller();
    // Copied: the closing empties the search text.
    const std::string typed = till.search.searchFieldText;
    if (caller.cancel) {
        caller.cancel(typed);
    } else {
        window.poistun();
    }
}

}  // namespace search
