// The found-item display in the goods receipt: the product as the next purchase line.

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/key_register.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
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

constexpr std::size_t kOrderIdLength = 14;

// A field holding no amount the till can carry counts as empty.
Currency valueOf(const ui::TextBox& field) {
    return Currency::parse(field.text()).value_or(Currency());
}

// The discount amount that takes `percent` off a price to leave `price`: price / (1 - p) - price,
// that is price x p / (100 - p). A discount of 100 % or more leaves nothing to take it from, so it
// adds nothing.
Currency discountAmount(Currency price, const std::string& percentText) {
    constexpr Currency kWhole = Currency::fromUnits(100);
    const Currency percent = Currency::parse(percentText).value_or(Currency());
    if (percent >= kWhole) return Currency();
    return scaled(price, percent.raw(), (kWhole - percent).raw());
}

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
    const ProductRecord& product = till.products.currentProduct;

    // The purchase price per unit, worked back from the average price into the figures of the
    // supplier's invoice: VAT, then the yearly and the purchase discount on top of the price.
    osto[0].setText("0");
    osto[1].setText(core::formatTwoDecimals(product.averagePrice));
    osto[2].setText("0.00");
    ova[6].setCaption(std::to_string(product.vatPercent) + " %");
    const Currency vat = scaled(valueOf(osto[1]), product.vatPercent, 100);
    osto[7].setText(core::formatTwoDecimals(vat));
    osto[7].setTag(core::formatAmount(vat, 100));
    const Currency withVat = valueOf(osto[1]) + valueOf(osto[7]);
    osto[4].setText(core::formatTwoDecimals(discountAmount(withVat, ova[5].caption())));
    const Currency beforeYearly = withVat + valueOf(osto[4]);
    osto[6].setText(core::formatTwoDecimals(discountAmount(beforeYearly, ova[4].caption())));
    osto[3].setText(core::formatTwoDecimals(valueOf(osto[1]) + valueOf(osto[7]) + valueOf(osto[4]) +
                                            valueOf(osto[6])));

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
    InventoryDialog& inventory = till.app->form<InventoryDialog>();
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
    if (extractOpenOrderRows(till, product.code.view())) {
        OrderRowDialog& rows = till.app->form<OrderRowDialog>();
        rows.showModal();
        Line6.setTag(osto[0].text());
        Line5.setTag(platform::trim(platform::left(rows.Lista.text(), kOrderIdLength)));
        rows.unload();
    }

    if (valueOf(osto[1]).raw() == 0) {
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
