/*
 * Connects a list box's events to four actions given by its owner, with Enter, the search keys and
 * a double click all leading to the same pick.
 */
#include "search/list_pick_keys.h"

#include "search/search_openers.h"
#include "ui/controls.h"
#include "ui/key_codes.h"

namespace search {

void attachListPickKeys(ui::ListBox& list, const ListPickActions& actions) {
    list.onGotFocus = actions.gotFocus;
    list.onClick = actions.preview;
    list.onDblClick = actions.pick;
    list.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    // Pick and cancel are copied into the handler, so the actions record may go away after
    // attaching. The key is zeroed before the action runs.
    list.onKeyDown = [pick = actions.pick, cancel = actions.cancel](int& keyCode, int&) {
        if (keyCode == ui::kKeyReturn || isSearchKey(keyCode)) {
            keyCode = 0;
            pick();
        } else if (keyCode == ui::kKeyEscape) {
            keyCode = 0;
            cancel();
        }
    };
}

}  // namespace search
