// The found-item display in the product window: the whole product record.

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/key_register.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/incoming_goods_note.h"
#include "products/product_window.h"

namespace products {

namespace {

// The frame caption without a supplier, and what a supplier line without one begins with.
constexpr const char* kRegisterCaption = "Tuoterekisteri";

// "KPL", or with pack content "KPL = 0.5 l  ".
std::string unitWithContent(const ProductRecord& product) {
    std::string unit(product.unit.view());
    // An empty or zero quantity leaves the bare unit. With "0.5" and "l" the quantity is trimmed
    // but the unit keeps its padding, giving "KPL = 0.5 l  ".
    if (platform::leadingDecimal(product.contentQuantity.view()) > 0) {
        unit += " = " + platform::trimRight(product.contentQuantity.view()) + " " +
                std::string(product.contentUnit.view());
    }
    return unit;
}

// The supplier's code and name; the register's own caption for a product without a supplier.
std::string supplierCaption(const core::Till& till, const ProductRecord& product) {
    if (product.supplierKeyRecord <= 0) return kRegisterCaption;
    std::string line = core::keyName(till, product.supplierKeyRecord);
    const std::string name = core::keyInfoFirstLine(till, product.supplierKeyRecord);
    if (!name.empty()) line += " " + name;
    // The header key reads as "*", alone or followed by its info line, and is no real supplier.
    // The blank in "* " keeps a code that merely begins with a star from being taken for it.
    if (line == "*" || line.starts_with("* ")) return kRegisterCaption;
    return line;
}

}  // namespace

// Fills the window from the till's product buffer, so the product must have been found first.
// Fields are written even when empty, or the previous product's values would stay on show.
void ProductWindow::showFoundItem(core::Till& till) {
    const ProductRecord& product = till.currentProduct;
    const bool countsStock = product.countsStock();
    Tkoodi1.setText(std::string(product.code.view()));
    TNIMI1.setText(std::string(product.name.view()));
    mpanot.setText(platform::trimRight(product.notes.view()));
    tryh[0].setText(core::keyName(till, product.groupKeyRecord));
    tryh[1].setText(core::keyName(till, product.classKeyRecord));
    tryh[7].setText(std::to_string(product.alertLimit));
    tryh[3].setText(unitWithContent(product));
    tryh[2].setText(core::formatUnitPrice(till, product.salesPrice));
    tryh[9].setText(core::formatUnitPrice(till, product.secondPrice));
    tryh[4].setText(std::to_string(product.vatPercent));
    tryh[6].setText(countsStock ? core::formatAmount(product.stockQuantity, 100) : "EI LASKETA");
    tryh[5].setText(core::formatTwoDecimals(product.averagePrice));
    tryh[7].setVisible(countsStock);
    tryh[8].setVisible(countsStock);
    // Marks a product whose stock and alert limit are both exactly zero, whether or not its stock
    // is counted.
    tryh[10].setText(product.stockQuantity.raw() == 0 && product.alertLimit == 0 ? " X" : "");
    inventoryIntervalDays = product.inventoryIntervalDays;
    // The negated day number asks for year and month alone: 15.01.2024 plus 365 days gives
    // "2025-01", while the positive number below gives a full date like "15.01.2024".
    const std::string nextInventory =
        core::formatDateLong(-(product.inventoryDate + product.inventoryIntervalDays));
    tryh[8].setText(nextInventory);
    inventoryMonthGiven = nextInventory;
    // Reads the visibility of tryh[8], so it has to come after setVisible above; a product outside
    // stock accounting gets an empty label.
    Label5.setCaption(till.installationVariant == "ZUZEDIZ" && tryh[8].visible()
                          ? "(inventoitu " + core::formatDateLong(product.inventoryDate) + ")"
                          : "");
    showSupplierLine(supplierCaption(till, product));
    showIncomingGoodsNote(till);
    // Unlocks the entry fields, the code field's state included, once they hold the product.
    core::enableEntryFields(till, -1);
}

}  // namespace products
