/*
 * Gathers what the boxes of the customer frame share: two registry switches, the frame's height,
 * emptying it, and the way out. What was typed is stored by saveCustomerAndGoOn, which on success
 * ends in goOnToProductCode; a customer taken without opening the details comes straight there.
 */
#include "sale/customer_frame.h"

#include "core/till.h"
#include "core/told_change.h"
#include "customers/customer_sales_total.h"
#include "customers/key_info_record.h"
#include "platform/text.h"
#include "ui/colors.h"

namespace sale {

using namespace platform::literals;

bool customersEditableAtTill(const core::Till& till) {
    return till.registry.get("Asiakas", "Asiakaslukko", "Ei") == "Ei";
}

bool customerGroupsLocked(const core::Till& till) {
    // Only the exact "On" locks; "Kyllä", which closes the switch above, leaves the groups open.
    return till.registry.get("Asiakas", "Asryhmälukko"_w, "Ei") == "On";
}

void collapseCustomerFrame(SaleWindow& w) {
    w.Asframe.setHeight(kCustomerFrameCollapsed);
}

void expandCustomerFrame(SaleWindow& w) {
    w.Asframe.setHeight(kCustomerFrameExpanded);
    w.refresh();
}

void emptyCustomerDetails(SaleWindow& w) {
    for (ui::TextBox& text : w.asrek) text.setText("");
    for (ui::TextBox& text : w.aryhma) text.setText("");
    w.aryhma[11].setEnabled(true);
    w.Chkp[0].setValue(ui::kUnchecked);
}

void goOnToProductCode(core::Till& till, SaleWindow& w, CustomerCaption caption) {
    // The product code lies under the opened frame.
    collapseCustomerFrame(w);
    w.Tkoodi0.setEnabled(true);
    if (caption == CustomerCaption::WithTotal) customers::showCustomerSalesTotal(till);
    // Set before the focus moves, so that code run by the focus change already finds the customer
    // settled.
    w.customerInForce.settled = true;
    w.Tkoodi0.setFocus();
}

void saveCustomerAndGoOn(core::Till& till, SaleWindow& w, CustomerCaption caption,
                         ui::TextBox& from) {
    // What is stored is what the boxes show once left: no empty lines at the end.
    for (ui::TextBox& text : w.asrek) {
        // Only whole line breaks at the end go: "A\r\n\r\n" becomes "A", while breaks between
        // lines stay.
        std::string kept = text.text();
        while (kept.ends_with("\r\n")) kept.resize(kept.size() - 2);
        if (kept != text.text()) text.setText(kept);
    }
    const bool stored = core::changeInToldBracket(
        till,
        {"Asiakasta ei tallennettu"_w, "Asiakkaan tiedot ovat yhä auki."_w,
         "Asiakas on tallennettu"},
        [&till] {
            customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::saveFromForm);
        },
        [&from] {
            from.setFocus();
            // Enter further into the notes may just add a line, so the caret goes back to the
            // start.
            from.setSelStart(0);
        });
    // The frame stays open and the code grey, ready for another try.
    if (!stored) return;
    // The code shown greyed while the details were typed is the sale's customer again.
    w.akoodi0.setBackColor(ui::kWhite);
    w.akoodi0.setForeColor(ui::kBlack);
    goOnToProductCode(till, w, caption);
}

}  // namespace sale
