// The found-item display in the goods receipt: the product as the next purchase line.

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/field_value.h"
#include "core/key_register.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/inventory_dialog.h"
#include "goodsin/order_books.h"
#include "goodsin/order_row_dialog.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/incoming_goods_note.h"

namespace goodsin {

namespace {

using platform::Currency;
using products::ProductRecord;

// The supplier of the product as the frame shows it; "Ei tiedossa" without one.
std::string supplierName(const core::Till& till, const ProductRecord& product,
                         const std::string& keyName) {
    if (product.supplierKeyRecord < 1) return "Ei tiedossa";
    std::string name = core::keyInfoFirstLine(till, product.supplierKeyRecord);
    if (name.empty()) name = keyName;
    return name == "*" ? "Ei tiedossa" : name;
}

}  // namespace

void GoodsReceiptWindow::showFoundItem(core::Till& till) {
    const ProductRecord& product = till.currentProduct;

    // The purchase price per unit, worked back from the average price into the figures of the
    // supplier's invoice: VAT, then the yearly and the purchase discount on top of the price.
    osto[0].setText("0");
    osto[1].setText(core::formatTwoDecimals(product.averagePrice));
    ova[6].setCaption(std::to_string(product.vatPercent) + " %");
    laskey();

    ova[0].setCaption(platform::lowerCase(product.unit.view()));
    Nuoli[0].setTag(core::formatTwoDecimals(product.salesPrice));
    toFrame.setTag(std::to_string(product.supplierKeyRecord));
    const std::string keyName =
        product.supplierKeyRecord < 1 ? "" : core::keyName(till, product.supplierKeyRecord);
    const std::string supplier = supplierName(till, product, keyName);
    inframe.setTag(keyName);
    inframe.setCaption(supplier != toFrame.caption() ? supplier : "Toimittaa");

    const Currency alertLevel = Currency::fromUnits(product.countsStock() ? product.alertLimit : 0);
    const std::string name = platform::trimRight(product.name.view());
    TNIMI2.setText(name);
    TNIMI2.setTag(name);
    mpanot.setText(platform::trimRight(product.notes.view()));
    Mhinta.setCaption(core::formatUnitPrice(till, product.salesPrice));
    const std::string stock = core::formatAmount(product.stockQuantity, 100);
    vsaldo.setCaption(stock);
    vsaldo.setTag(stock);

    products::showIncomingGoodsNote(till);
    InventoryDialog& inventory = till.app->form<InventoryDialog>(till);
    const std::string nextInventory =
        core::formatDateLong(-(product.inventoryDate + product.inventoryIntervalDays));
    inventory.inv[3].setText(nextInventory);
    inventory.inv[3].setTag(std::to_string(product.inventoryIntervalDays));
    inventory.inv[2].setTag(nextInventory);
    vsaldo.setBackColor(product.stockQuantity < alertLevel ? products::kStockBelowAlertColor
                                                           : products::kStockColor);

    core::enableEntryFields(till, -1);
    if (products::searchPickInProgress(till)) return;
    if (akoodi2.tag().empty()) {
        ostlista.clear();
        ostots(till);
    }
    Line6.setTag("");
    Line5.setTag("");
    till.goodsin.pendingOrderBooking.clear();
    if (extractOpenOrderRows(till, product.code.view())) {
        OrderRowDialog& rows = till.app->form<OrderRowDialog>(till);
        rows.showModal();
        Line6.setTag(osto[0].text());
        // The whole id, as the book holds it: the list shows only its first 13 characters.
        Line5.setTag(rows.chosenOrderId());
        rows.unload();
    }

    if (core::amountValue(osto[1].text()) == Currency()) {
        // A pick-up notice is for one piece at a time, written about in the notes.
        if (till.installationVariant == "ZUZEDIZ") {
            osto[0].setText("1");
            mpanot.setFocus();
        } else {
            osto[1].setFocus();
        }
    } else if (Line6.tag().empty()) {
        osto[0].setFocus();
    } else {
        osto[1].setFocus();
    }
}

}  // namespace goodsin
