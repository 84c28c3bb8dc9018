#pragma once
// The choices after a committed voucher: the option buttons cfmyy.mop(0) to mop(4) in the
// picture mapic(1), which the tender step sets up (captions and states by the voucher's payment
// code) and focuses on option 0. Enter or a double click carries an option
// out:
//   0 the next sale (startNewSale), at once;
//   1 the customer's sales-account statement (cfmyy.myylistb) on the receipt printer;
//   2 an extra copy: of the receipt for cash and card payments (a cash invoice on an A4 till), of
//     the voucher for the others, and for an invoice the delivery note when "Lähete" of section
//     "Asiakas" is "On" (the default), after which option 3 is spent;
//   3 a paper document: the invoice again, the delivery note of a collective invoice, the offer,
//     the order confirmation, nothing for a sales-account charge, a cash invoice for the rest;
//   4 the cancellation: an offer or order is deleted from the stored documents (the file cdtil's
//     mark names as written; one already removed by another till counts as deleted), anything else
//     is reversed by a credit receipt; the customer display says "TAPAHTUMA PERUUTETTU".
// Options 1 to 4 run with the wait window cdodo shown and the option picture hidden, and end on
// option 0 again. Each option shows its help line when focused; option 1 previews the statement
// on the receipt picture, which is drawn again when the focus leaves it. mop(5), below the
// picture, only passes the focus on to option 0.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

// Wires the handlers of the mop array; the sale window's constructor calls it.
void wireAfterSaleOptions(core::Till& till, SaleWindow& w);

void carryOutAfterSaleOption(core::Till& till, int option);

}  // namespace sale
