#pragma once
// The whole sale entered again, line by line, through the line fields and the line entry, so that
// every rule of entry (totals, VAT, receipt text, customer display, summing) applies anew:
//   scale true   the cashier typed another total into cfmyy.Annettu(2): each price is scaled by
//                new total / old total (the payment's exact total; factor 0 for an old total of
//                0) and rounded to cents, and the last line takes up the rest to the cent, its
//                quantity adjusted when its price cannot; a scaled line under its list price gets
//                its discount from it;
//   scale false  the customer changed: each line is priced again as the product and the new
//                customer's benefits give it (the found-item display fills the prices alone while
//                the re-price marker, the tag of cfmyy.pro, is set), except that a lower price
//                given by hand without a benefit and a price above the list price are kept.
// Lines stored without VAT get the product's VAT back before they are entered again (unless
// "AlvTapa" of section "Asiakas" is set), since the entry takes it off once more. Free-text lines
// come back unchanged and in place; a line whose product has left the register, like a line the
// entry refuses on a new customer, is shown and left out.
//
// While it runs, the lines wait in the work file DALMO.tmr of the work folder (119-byte records)
// and the sale stands at -1 lines, so that the first line entered opens it afresh; the file is
// gone afterwards. A work file that cannot be written leaves the sale as it was, with a message.
// The re-price marker is emptied afterwards, also for a sale without lines.
//
// A new total that any line refuses (its share beyond the line limit, say), like a rebuild that
// keeps no product line, puts the sale back exactly as it was: its lines, totals, receipt and
// total fields. The refusal has told the cashier why; the lines after it are not tried. False then,
// and when the work file failed; true when the sale stands rebuilt (or had no lines).

namespace core {
struct Till;
}  // namespace core

namespace sale {

bool reenterSaleLines(core::Till& till, bool scale);

}  // namespace sale
