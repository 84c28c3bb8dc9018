// The keys of the purchase line's fields. Working the line through comes with the purchase line;
// until then its moving keys say so and change nothing.

#include "core/entry_fields.h"
#include "goodsin/goods_receipt_window.h"
#include "ui/key_codes.h"

namespace goodsin {

namespace {

bool movesOnInLine(int keyCode) {
    return keyCode == ui::kKeyReturn || keyCode == ui::kKeyDown || keyCode == ui::kKeyUp;
}

}  // namespace

void GoodsReceiptWindow::wireLineFieldKeys() {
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
