#pragma once
// How a register field opens its search list. The field's key-down handler takes "<", ">" or the
// extra "<>" key of Nordic keyboards (key codes 60, 62, 226) and the arrow label beside the field
// a click; both prepare the search state and open the list of the field's kind:
//
//     Tkoodi1.onKeyDown = [this](int& key, int& shift) {
//         if (search::takeSearchKey(key)) search::openFromField(till_, "T", {}, Tkoodi1.text(),
//         shift);
//     };
//     Nuoli[0].onClick = [this] { search::openFromField(till_, "T", {}, Tkoodi1.text()); };

#include <optional>
#include <string_view>

namespace core {
struct Till;
}

namespace search {

// "<", ">" and the extra "<>" key: they open a list from a field and pick in an open list.
bool isSearchKey(int keyCode);
// True for a key that opens a search list; the key is then swallowed, so the field does not type
// it.
bool takeSearchKey(int& keyCode);

// Sets the search state and opens the list of the kind (openSearchList): the modifier state of
// the opening key when a key opened it (a click keeps the previous one), searchKind when the
// field names the register it receives into (the product, person and card fields leave it as it
// is), and the field's text without trailing blanks. Returns when the list has been closed.
void openFromField(core::Till& till, std::string_view kind,
                   std::optional<std::string_view> searchKind, std::string_view fieldText,
                   std::optional<int> shift = std::nullopt);

}  // namespace search
