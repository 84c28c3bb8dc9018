// The product window's entry fields (core/entry_fields.h): the product's fields below its code.

#include "core/entry_fields.h"
#include "core/search_window_view.h"
#include "core/till.h"
#include "products/product_window.h"
#include "products/serial_number_dialogs.h"

namespace products {
namespace {

constexpr int kPassiveMarker = 10;
// The fields the chain delivers under the product lock: group, class, sales price, unit and VAT.
constexpr int kLastChainField = 4;

void enableFields(const ui::ControlArray<ui::TextBox>& fields, int last, bool enabled) {
    for (int index = 0; index <= last; ++index) fields[index].setEnabled(enabled);
}

// While the search window browses one of its lists, the list owns the help line.
bool searchListBrowsed(const core::Till& till) {
    const core::SearchWindowView* search = core::searchWindowView(till);
    return search != nullptr && search->browsingList();
}

}  // namespace

void ProductWindow::clearEntryFields(core::Till& till) {
    for (int index = 0; index <= kPassiveMarker; ++index) tryh[index].setText("");
    TNIMI1.setText("");
    mpanot.setText("");
    tuFrame.setCaption("Tuoterekisteri");
    supplierCode.reset();
    inventoryIntervalDays = 0;
    mes.setVisible(false);
    mpanot.setHeight(core::kEntryNotesHeight);
    tryh[7].setVisible(true);
    tryh[8].setVisible(true);
    discardInventorySerials(till);
}

void ProductWindow::enableEntryFields(core::Till& till, bool unlock) {
    enableFields(tryh, kPassiveMarker, unlock);
    TNIMI1.setEnabled(unlock);
    mpanot.setEnabled(unlock);
    Check2.setEnabled(unlock);
    // The product lock keeps group, class, sales price, unit, VAT, name and notes as the chain
    // delivers them; stock, average price and the inventory fields stay the shop's own.
    if (till.registry.get("Asiakas", "Tuotelukko", "Ei") == "On") {
        enableFields(tryh, kLastChainField, false);
        TNIMI1.setEnabled(false);
        mpanot.setEnabled(false);
    }
    codeState = core::codeFieldState(unlock);
    if (searchListBrowsed(till)) return;
    frame_.showCodeHelp(codeState);
}

}  // namespace products
