/*
 * Describes the supplier file to customers::importPartyFile and gives it applySupplierLine as the
 * step that fills the party fields from a line. That step first picks the line apart by position,
 * then settles for each text whether the line's or the stored value goes in; it saves nothing
 * itself.
 */
#include "goodsin/supplier_import.h"

#include "core/till.h"
#include "customers/party_fields.h"
#include "customers/party_import.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace goodsin {

using namespace platform::literals;

namespace {

// Serves both the lookup of stored values and the import, so both mean the same key: code "S1" is
// found as "HS1".
constexpr customers::PartyKind kSupplierParty{
    .customer = false, .keyLetter = 'H', .groupLetter = 'G'};

SupplierImportRecord supplierRecordOf(const core::ImportLine& f) {
    SupplierImportRecord record;
    record.supplierGroup = f[1];
    record.supplierCode = f[2];
    for (std::size_t n = 0; n < 4; ++n) {
        record.addressLines[n] = f[3 + n];
        record.noteLines[n] = f[7 + n];
    }
    // "2,5" ends up stored as 2.5, and "1,2,3" as 1.2.
    record.annualDiscountPercent = customers::importDiscountText(f[11]);
    record.passiveMark = f[13];
    return record;
}

void applySupplierLine(core::Till& till, customers::PartyFields& fields, const core::ImportLine& f,
                       long fieldCount) {
    const SupplierImportRecord line = supplierRecordOf(f);
    // The count must match exactly: 14 fields make a line partial, just as 11 do.
    const bool whole = fieldCount == 12 || fieldCount == 13;
    // A shorter line starts from the supplier as stored, never from the line before.
    const customers::StoredPartyFields stored =
        whole ? customers::StoredPartyFields{}
              : customers::storedPartyFields(till, kSupplierParty, line.supplierCode);
    // With an empty group, 11 fields keep the stored "VANHA" while 13 give "".
    const auto take = [whole](const std::string& given, const std::string& kept) {
        return !given.empty() || whole ? given : kept;
    };
    fields.partyDiscount().setText(take(line.annualDiscountPercent, stored.discount));
    // The choice falls on the joined block, so one filled address line replaces the whole stored
    // address.
    fields.addressBlock().setText(take(customers::joinedImportLines(f, 3), stored.address));
    fields.partyNotes().setText(take(customers::joinedImportLines(f, 7), stored.notes));
    fields.partyGroup().setText(take(line.supplierGroup, stored.group));
    fields.partyPassive().setValue(line.passiveMark == "P" ? ui::kChecked : ui::kUnchecked);
}

}  // namespace

bool importSuppliers(core::Till& till, int linesPerBracket) {
    const customers::PartyImportFile file{
        .name = kSupplierImportFile,
        .doneName = kSupplierImportDoneFile,
        .caption = " Toimittajatietojen päivitys tiedostosta \"toi-tie.txt\""_w,
        .registerText = "Toimittajatietoja",
        .kind = kSupplierParty,
        // The supplier side of the save, from before the first line.
        .module = ' ',
        .untickPassiveAtEnd = false,
    };
    return customers::importPartyFile(till, file, applySupplierLine, linesPerBracket);
}

}  // namespace goodsin
