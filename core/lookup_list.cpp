/*
 * Binary search over a list box whose rows are in byte order of a fixed-width key; the selected
 * row carries the hit back beside the bool.
 */
#include "core/lookup_list.h"

#include <string>

#include "core/amount_format.h"
#include "core/menu_window.h"
#include "platform/text.h"

namespace core {

bool findInLookupList(Till& till, std::string_view text, int16_t length, int16_t listNumber) {
    MenuWindow& menu = menuWindow(till);
    if (!menu.L.contains(listNumber)) return false;
    ui::ListBox& list = menu.L[listNumber];
    const std::string key = padRight(text, length);
    // Cleared before the search, so a miss cannot leave an earlier hit selected.
    list.setListIndex(-1);
    int low = 0;
    int high = list.listCount() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int order = platform::left(list.list(mid), length).compare(key);
        if (order == 0) {
            list.setListIndex(mid);
            return true;
        }
        // Rows out of byte order would send this to the wrong half.
        if (order < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return false;
}

}  // namespace core
