#pragma once
// The product code field Tkoodi0 gaining the focus, at the start of every line: the line fields
// are readied for the next code and, before the first line of a sale, the sale is started for the
// customer chosen:
//   - the lines are priced again when the customer changed while the voucher was open;
//   - with "Focus" "On" (section "Asiakas") and no customer code the cashier is sent there first;
//   - the customer's stored offers, then orders, are offered once per entry into the customer
//     field (the first document found is kept in cdtil's mark until then), and taken on Yes;
//   - the customer's latest transactions are shown and the automatic rows offered.
// A customer's documents are found by the key "A" + code; only those whose header names that
// key's record number are offered, since key numbers past 65,535 share a file name prefix.
//
// Automatic rows "<customer 0000>.BIX": a row whose product is unknown, or that has no TAB before
// its quantity, is named and kept; the file then stays with those rows alone and is deleted only
// once every row was entered.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void productCodeGotFocus(core::Till& till);
// The focus coming back while the start of a sale is still entering lines (a rebuild, stored or
// automatic rows): only the field is readied.
void productCodeRefocused(core::Till& till);

}  // namespace sale
