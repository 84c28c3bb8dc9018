#pragma once
// How a window opens a search list. A register field's key-down handler takes "<", ">" or the
// extra "<>" key of Nordic keyboards (key codes 60, 62, 226) and the arrow label beside the field
// a click; both prepare the search state and open the list of the field's kind, passing what the
// window does with the list's rows:
//
//     Tkoodi1.onKeyDown = [this](int& key, int& shift) {
//         if (search::takeSearchKey(key)) openProductList(shift);
//     };
//     Nuoli[0].onClick = [this] { openProductList(std::nullopt); };
//     ...
//     search::openFromField(till_, "T", {}, Tkoodi1.text(), productListCaller(), shift);
//
// The report and campaign windows open the limit list of a limit box the same way.

#include <optional>
#include <string_view>

#include "search/list_callers.h"

namespace core {
struct Till;
}

namespace search {

// "<", ">" and the extra "<>" key: they open a list from a field and pick in an open list.
bool isSearchKey(int keyCode);
// True for a key that opens a search list; the key is then swallowed, so the field does not type
// it.
bool takeSearchKey(int& keyCode);

// Sets the search state and opens the register list of the kind (openSearchList) for the caller:
// the modifier state of the opening key when a key opened it (a click keeps the previous one),
// searchKind when the field names the register it receives into (the product, person and card
// fields leave it as it is), and the field's text without trailing blanks. Returns when the list
// has been closed.
void openFromField(core::Till& till, std::string_view kind,
                   std::optional<std::string_view> searchKind, std::string_view fieldText,
                   RegisterListCaller caller, std::optional<int> shift = std::nullopt);

// Opens the limit list of the kind for the caller, with the search state as the caller set it;
// returns when the list has been closed.
void openLimitList(core::Till& till, std::string_view kind, LimitListCaller caller);

}  // namespace search
