// The sale window's entry fields (core/entry_fields.h): the line fields below the product code.

#include "core/entry_fields.h"
#include "core/till.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/text.h"
#include "sale/sale_window.h"

namespace sale {

using namespace platform::literals;

// Puts the line fields back to their state between two lines: texts, product facts, captions and
// the normal height of mpanot. Anything still needed from the fields must be read before this
// call.
void SaleWindow::clearEntryFields(core::Till& till) {
    invoicing::clearCustomerReference(till);
    for (ui::TextBox* field : {&Tkoodi0, &mpanot, &ovhtxt, &ale, &Mhinta, &Mkpl}) {
        field->setText("");
    }
    Tnimi.setText("");
    // These facts are kept apart from the boxes and would otherwise outlive the product they
    // describe.
    facts_.storedLineName.clear();
    facts_.inStoreValue.clear();
    for (ui::Label* value : {&Lvarasto, &Labvalsum[0], &Labvalsum[1]}) {
        value->setCaption("");
        value->setVisible(false);
    }
    clearComparisonPrice();
    for (ui::Label* caption : {&LabVarasto, &Labvalvrt[0], &Labvalvrt[1]}) {
        caption->setVisible(false);
    }
    Annettu[0].setEnabled(true);
    mes.setVisible(false);
    mpanot.setHeight(core::kEntryNotesHeight);
    myframe.setCaption("Myydään"_w);
}

// Locking empties the fields as well as disabling them; unlocking leaves their contents alone, so
// values filled in beforehand survive. Tkoodi0 is not touched either way.
void SaleWindow::enableEntryFields(core::Till&, bool unlock) {
    if (!unlock) {
        Tuoteyks.setCaption("yks");
        for (ui::TextBox* field : {&Mkpl, &ale, &Mhinta, &ovhtxt, &mpanot}) field->setText("");
        Tnimi.setText("");
        facts_.storedLineName.clear();
        for (ui::Label* value : {&Lvarasto, &Labvalsum[0]}) value->setCaption("");
        clearComparisonPrice();
        Lvarasto.setBackColor(products::kStockColor);
        LabVarasto.setVisible(false);
        mes.setVisible(false);
        mpanot.setHeight(core::kEntryNotesHeight);
    }
    for (ui::TextBox* field : {&Tnimi, &Mkpl, &ale, &Mhinta, &ovhtxt, &mpanot}) {
        field->setEnabled(unlock);
    }
}

}  // namespace sale
