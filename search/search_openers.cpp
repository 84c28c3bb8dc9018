/*
 * Puts the search state and the caller in place and then opens the list through openSearchList.
 * That order matters: the call returns only when the window has closed, and the list uses both
 * while it is open.
 */
#include "search/search_openers.h"

#include <string>
#include <utility>

#include "core/till.h"
#include "platform/text.h"
#include "search/open_search_list.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/key_codes.h"

namespace search {
namespace {

constexpr int kKeyLess = 60;
constexpr int kKeyGreater = 62;

}  // namespace

bool isSearchKey(int keyCode) {
    return keyCode == kKeyLess || keyCode == kKeyGreater || keyCode == ui::kKeyLessGreater;
}

bool takeSearchKey(int& keyCode) {
    if (!isSearchKey(keyCode)) return false;
    keyCode = 0;
    return true;
}

void openFromField(core::Till& till, std::string_view kind,
                   std::optional<std::string_view> searchKind, std::string_view fieldText,
                   RegisterListCaller caller, std::optional<int> shift) {
    if (shift) till.search.searchShiftState = static_cast<int16_t>(*shift);
    // An empty string counts as a value and clears the kind; only nullopt leaves it alone.
    if (searchKind) till.search.searchKind = std::string(*searchKind);
    // A field of blanks becomes an empty text, so an upper-case kind then lists the whole
    // register.
    till.search.searchFieldText = platform::trimRight(fieldText);
    searchWindow(till).openedFrom(std::move(caller));
    openSearchList(till, kind);
}

void openLimitList(core::Till& till, std::string_view kind, LimitListCaller caller) {
    searchWindow(till).openedFrom(std::move(caller));
    openSearchList(till, kind);
}

}  // namespace search
