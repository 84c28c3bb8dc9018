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

// The product's supplier in the line's frame, named when it is another than the voucher's, as
// the supplier frame names that.
void showLineSupplier(const core::Till& till, GoodsReceiptWindow& w, ReceiptLine& line,
                      const ProductRecord& product, const std::string& voucherSupplier) {
    const std::string keyName =
        product.supplierKeyRecord < 1 ? "" : core::keyName(till, product.supplierKeyRecord);
    const std::string supplier = supplierName(till, product, keyName);
    w.keepLineSupplier(keyName);
    const std::string frameCaption = supplier != voucherSupplier ? supplier : "Toimittaa";
    w.inframe.setCaption(frameCaption);
    line.otherSupplier = frameCaption != "Ei tiedossa" && frameCaption != "Toimittaa";
}

// The name, notes, sales price and stock as found, the incoming goods and the next inventory.
void showProductAsFound(core::Till& till, GoodsReceiptWindow& w, ReceiptLine& line,
                        const ProductRecord& product) {
    const Currency alertLevel = Currency::fromUnits(product.countsStock() ? product.alertLimit : 0);
    const std::string name = platform::trimRight(product.name.view());
    w.TNIMI2.setText(name);
    line.nameFound = name;
    w.mpanot.setText(platform::trimRight(product.notes.view()));
    w.showSalesPrice(core::formatUnitPrice(till, product.salesPrice));
    w.vsaldo.setCaption(core::formatAmount(product.stockQuantity, 100));
    line.stockFound = product.stockQuantity;
    line.stockCounted = product.stockQuantity;

    products::showIncomingGoodsNote(till);
    InventoryDialog& inventory = till.app->form<InventoryDialog>(till);
    const std::string nextInventory =
        core::formatDateLong(-(product.inventoryDate + product.inventoryIntervalDays));
    inventory.inv[3].setText(nextInventory);
    line.nextInventoryFound = nextInventory;
    line.nextInventory = nextInventory;
    line.inventoryIntervalDays = product.inventoryIntervalDays;
    w.vsaldo.setBackColor(product.stockQuantity < alertLevel ? products::kStockBelowAlertColor
                                                             : products::kStockColor);
}

// The supplier's open order rows of the product offered; a row is picked with the quantity it
// leaves in the field.
void pickOrderRow(core::Till& till, GoodsReceiptWindow& w, ReceiptLine& line,
                  const ProductRecord& product) {
    line.orderRow.reset();
    till.goodsin.pendingOrderBooking.clear();
    if (!extractOpenOrderRows(till, product.code.view())) return;
    OrderRowDialog& rows = till.app->form<OrderRowDialog>(till);
    rows.showModal();
    if (!w.osto[0].text().empty()) {
        line.orderRow = ChosenOrderRow{rows.chosenOrderId(), core::amountValue(w.osto[0].text())};
    }
    rows.unload();
}

// The focus on the field that still needs input.
void focusWhatIsMissing(const core::Till& till, GoodsReceiptWindow& w, const ReceiptLine& line) {
    if (core::amountValue(w.osto[1].text()) == Currency()) {
        // A pick-up notice is for one piece at a time, written about in the notes.
        if (till.installationVariant == "ZUZEDIZ") {
            w.osto[0].setText("1");
            w.mpanot.setFocus();
        } else {
            w.osto[1].setFocus();
        }
    } else if (!line.orderRow) {
        w.osto[0].setFocus();
    } else {
        w.osto[1].setFocus();
    }
}

}  // namespace

void GoodsReceiptWindow::showFoundItem(core::Till& till) {
    const ProductRecord& product = till.currentProduct;
    ReceiptLine& line = till.goodsin.line;

    // The purchase price per unit, worked back from the average price into the figures of the
    // supplier's invoice: VAT, then the yearly and the purchase discount on top of the price.
    osto[0].setText("0");
    osto[1].setText(core::formatTwoDecimals(product.averagePrice));
    showLinePercent(LinePercent::Vat, std::to_string(product.vatPercent) + " %");
    laskey();

    line.unit = platform::lowerCase(product.unit.view());
    ova[0].setCaption(line.unit);
    showLineSupplier(till, *this, line, product, voucherSupplierCaption());
    showProductAsFound(till, *this, line, product);

    core::enableEntryFields(till, -1);
    if (products::searchPickInProgress(till)) return;
    if (!till.goodsin.supplierLinePosted) {
        ostlista.clear();
        ostots(till);
    }
    pickOrderRow(till, *this, line, product);
    focusWhatIsMissing(till, *this, line);
}

void GoodsReceiptWindow::showSalesPrice(const std::string& price) {
    Mhinta.setCaption(price);
    till_.goodsin.line.salesPriceText = price;
}

void GoodsReceiptWindow::showStockCounted(Currency counted) {
    vsaldo.setCaption(core::formatAmount(counted, 100));
    till_.goodsin.line.stockCounted = counted;
}

}  // namespace goodsin
