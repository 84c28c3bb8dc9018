// The goods receipt window's entry fields (core/entry_fields.h): the purchase line's fields and
// the product's name as found. The notes stay: they belong to the product, which the next line
// may be again.

#include "core/entry_fields.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "products/serial_number_dialogs.h"

namespace goodsin {
namespace {

constexpr int kLastPurchaseField = 7;

}  // namespace

void GoodsReceiptWindow::clearEntryFields(core::Till& till) {
    for (int index = 0; index <= kLastPurchaseField; ++index) osto[index].setText("");
    // Forgotten first: the name field's guard would put it back into an emptied field in focus.
    till.goodsin.line.nameFound.clear();
    TNIMI2.setText("");
    mes.setVisible(false);
    mpanot.setHeight(core::kEntryNotesHeight);
    products::discardGoodsReceiptSerials(till);
}

void GoodsReceiptWindow::enableEntryFields(core::Till&, bool unlock) {
    for (int index = 0; index <= kLastPurchaseField; ++index) osto[index].setEnabled(unlock);
    TNIMI2.setEnabled(unlock);
    mpanot.setEnabled(unlock);
    Tkoodi2.setSelStart(0);
}

}  // namespace goodsin
