#include "sale/sale_line_recall.h"

#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/item_index.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/field_value.h"
#include "sale/margin_percent.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

namespace {

constexpr int16_t kHelpSelectedLine = 154;

}  // namespace

void recallSelectedSaleLine(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const int16_t selected = w.selectedLine(till.sale.saleLineCount);
    if (selected == 0) return;
    const SaleLineRecord line = till.sale.line(selected);

    const std::string code = platform::trimRight(line.itemCode.view());
    w.Tkoodi0.setText(code);
    w.setRecalledLineCode(code);
    if (code.empty()) {
        core::clearEntryFields(till);
        core::showFieldHelp(till, kHelpSelectedLine);
        return;
    }
    // A product gone from the register since the line was entered still shows the line as it
    // stands, with no margin to work out.
    const bool found = core::holdFoundItem(till, core::findItemByCode(till, code)) > 0;
    if (found) products::showFoundItem(till);
    w.Tkoodi0.setFocus();
    // Last, over the help that the code field shows as it gets the focus back.
    core::showFieldHelp(till, kHelpSelectedLine);
    w.Tnimi.setText(platform::trimRight(line.lineText.view()));
    w.Mkpl.setText(core::formatAmount(line.quantity, 100));
    w.ale.setText(
        line.discountPercent != 0
            ? core::formatDiscountPercent(till, Currency::fromDoubleHalfEven(line.discountPercent))
            : "");

    // A line entered without VAT for a product that has it (a customer buying net of VAT): the
    // fields show the prices the product's VAT would make, as they were typed.
    const int16_t productVat = till.currentProduct.vatPercent;
    if (found && productVat > 0 && line.vatPercent == 0 &&
        till.registry.get("Asiakas", "AlvTapa", "").empty()) {
        w.ovhtxt.setText(core::formatUnitPrice(till, grossOfVat(line.listPrice, productVat)));
        w.Mhinta.setText(core::formatUnitPrice(till, grossOfVat(line.unitPrice, productVat)));
        return;
    }
    w.ovhtxt.setText(core::formatUnitPrice(till, line.listPrice));
    w.Mhinta.setText(core::formatUnitPrice(till, line.unitPrice));
    if (found) showMarginPercent(till);
}

}  // namespace sale
