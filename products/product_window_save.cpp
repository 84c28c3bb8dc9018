// The product window's save: the product shown, stored in a bracket of its own and told as what
// the disk holds when a file fails (core/told_change.h).

#include <string>
#include <vector>

#include "core/till.h"
#include "core/told_change.h"
#include "devices/devices_state.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "products/product_save.h"
#include "products/product_window.h"

namespace products {

using namespace platform::literals;

namespace {

// What a save changes in the window and the till's memory before its commit: the inventory
// receipt with its total, and the product held.
struct KeptBeforeSave {
    std::vector<std::string> receiptLines;
    std::string receiptCaption;
    platform::Currency receiptTotal;
    ProductRecord product;
};

KeptBeforeSave keep(const core::Till& till, const ProductWindow& w) {
    KeptBeforeSave kept;
    for (int n = 0; n < w.tuolista.listCount(); ++n)
        kept.receiptLines.push_back(w.tuolista.list(n));
    kept.receiptCaption = w.piFrame.caption();
    kept.receiptTotal = till.devices.inventoryVoucherTotal;
    kept.product = till.currentProduct;
    return kept;
}

void putBack(core::Till& till, ProductWindow& w, const KeptBeforeSave& kept) {
    till.devices.inventoryVoucherTotal = kept.receiptTotal;
    till.currentProduct = kept.product;
    w.tuolista.clear();
    for (const std::string& line : kept.receiptLines) w.tuolista.addItem(line);
    w.piFrame.setCaption(kept.receiptCaption);
    if (kept.receiptLines.empty()) {
        w.tuokuitti.cls();
    } else {
        w.tnayta(0, 0);
    }
}

}  // namespace

void ProductWindow::saveInBracket(ui::TextBox& from) {
    const KeptBeforeSave kept = keep(till_, *this);
    core::changeInToldBracket(
        till_, {"Tuotetta ei tallennettu"_w, "Tuote on yhä auki."_w, "Tuote on tallennettu"},
        [this] { saveProductFromForm(till_, *this); },
        [&] {
            putBack(till_, *this, kept);
            // The save's end may have locked the fields, as after a product stored, and taken
            // the focus to the code: the product is open again where the save was asked for.
            enableEntryFields(till_, true);
            from.setVisible(true);
            from.setEnabled(true);
            from.setFocus();
        });
}

}  // namespace products
