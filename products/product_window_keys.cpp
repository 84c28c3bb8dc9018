// The product window's own keys, which it sees before its fields: the cash drawer, the
// responsible seller, the incoming-goods note, the stock per store and a product label.

#include "core/entry_fields.h"
#include "core/hot_key_dialog.h"
#include "core/program_frame.h"
#include "core/till.h"
#include "devices/cash_drawer.h"
#include "platform/text.h"
#include "products/incoming_goods_dialog.h"
#include "products/product_window.h"
#include "products/store_stocks.h"
#include "ui/key_codes.h"

namespace products {

using namespace platform::literals;

namespace {

// A question of section "Asiakas" that is asked unless it is "Ei", its default.
bool asked(const core::Till& till, const std::string& value) {
    return till.registry.get("Asiakas", value, "Ei") != "Ei";
}

}  // namespace

void ProductWindow::windowKeyDown(int& keyCode, int& shift) {
    // Print Screen acts when it is released.
    if (keyCode == ui::kKeySnapshot) {
        core::swallowKey(keyCode, shift);
        return;
    }
    if (shift == (ui::kShiftMask | ui::kCtrlMask)) {
        if (keyCode == devices::cashDrawerKeyCode(till_)) {
            core::swallowKey(keyCode, shift);
            devices::openCashDrawer(till_);
        }
        return;
    }
    // The Ctrl key itself: the dialog opens before any second key of a combination comes.
    if (keyCode == ui::kKeyControl && shift == ui::kCtrlMask) {
        if (!asked(till_, "Myyjäkysely"_w)) return;
        core::swallowKey(keyCode, shift);
        const core::HotKeyDialog open(till_);
        core::programFrame(till_).showResponsibleSellerDialog(till_);
        return;
    }
    if ((shift & ui::kAltMask) != 0) {
        if (!asked(till_, "Tulossakysely")) return;
        core::swallowKey(keyCode, shift);
        if (!platform::trim(TNIMI1.text()).empty()) openIncomingGoodsDialog(till_);
        return;
    }
    // The key that opened the stock per store is used up: the field never sees it.
    if (keyCode == ui::kKeyPlus && shift == ui::kShiftMask &&
        showStoreStocks(till_, Tkoodi1.text())) {
        core::swallowKey(keyCode, shift);
    }
}

void ProductWindow::windowKeyUp(int& keyCode, int& /*shift*/) {
    if (keyCode == ui::kKeySnapshot) printBrowsedLabel();
}

}  // namespace products
