// The keys of the purchase line's fields. Receiving a product and working its line through come
// with the product entry, and so do the product code's suffix, numbering and history page keys;
// until then those keys say so and change nothing, and Up in the product code goes back to the
// supplier.

#include "core/entry_fields.h"
#include "goodsin/goods_receipt_window.h"
#include "search/search_openers.h"
#include "ui/key_codes.h"

namespace goodsin {

namespace {

bool movesOnInLine(int keyCode) {
    return keyCode == ui::kKeyReturn || keyCode == ui::kKeyDown || keyCode == ui::kKeyUp;
}

// The product code's own keys: taking the code, its suffix, a new code and the history pages.
bool productCodeKey(int keyCode) {
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
        case ui::kKeyUp:
        case ui::kKeyEscape:
        case ui::kKeyInsert:
        case ui::kKeyPageUp:
        case ui::kKeyPageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

void GoodsReceiptWindow::wireLineFieldKeys() {
    Tkoodi2.onKeyDown = [this](int& key, int& shift) {
        if (search::takeSearchKey(key)) {
            openProductList(shift);
            return;
        }
        if (!productCodeKey(key)) return;
        const bool up = key == ui::kKeyUp;
        core::swallowKey(key, shift);
        if (up) {
            akoodi2.setFocus();
            return;
        }
        sayNotYetAvailable("Tuotteen kirjaus");
    };
    TNIMI2.onKeyDown = [this](int& key, int& shift) {
        if (!movesOnInLine(key)) return;
        core::swallowKey(key, shift);
        sayNotYetAvailable("Ostorivin kirjaus");
    };
    osto.onKeyDown = [this](int, int& key, int& shift) {
        if (!movesOnInLine(key)) return;
        core::swallowKey(key, shift);
        sayNotYetAvailable("Ostorivin kirjaus");
    };
}

}  // namespace goodsin
