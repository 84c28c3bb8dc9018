/*
 * Gives the shared party import what is particular to customers: the file's names and texts, and a
 * function that copies one line's fields into the sale window's customer fields.
 */
#include "customers/customer_import.h"

#include "core/module_window.h"
#include "core/till.h"
#include "customers/party_fields.h"
#include "customers/party_import.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace customers {

using namespace platform::literals;

namespace {

void applyCustomerLine(core::Till& till, PartyFields& fields, const core::ImportLine& f,
                       long fieldCount) {
    // With a discount of 5 stored, an empty field 11 makes it 0 on a line of 12 fields, but leaves
    // 5 on one of 3.
    const bool whole = fieldCount == 12 || fieldCount == 13;
    const std::string discount = importDiscountText(f[11]);
    if (!discount.empty() || whole) {
        fields.partyDiscount().setText(discount);
    } else {
        // Never the discount of the line before: the customer's own.
        fields.partyDiscount().setText(storedPartyFields(till, PartyKind{}, f[2]).discount);
    }
    fields.addressBlock().setText(joinedImportLines(f, 3));
    fields.partyNotes().setText(joinedImportLines(f, 7));
    fields.partyGroup().setText(f[1]);
    // Set either way, so one line's tick cannot pass to the next; a small "p" leaves it off.
    fields.partyPassive().setValue(f[13] == "P" ? ui::kChecked : ui::kUnchecked);
}

}  // namespace

bool importCustomers(core::Till& till, int linesPerBracket) {
    const PartyImportFile file{
        .name = kCustomerImportFile,
        .doneName = kCustomerImportDoneFile,
        .caption = " Asiakastietojen päivitys tiedostosta \"asi-tie.txt\""_w,
        .registerText = "Asiakastietoja",
        .kind = PartyKind{},
        .module = core::kSaleModule,
        .untickPassiveAtEnd = true,
    };
    return importPartyFile(till, file, applyCustomerLine, linesPerBracket);
}

}  // namespace customers
